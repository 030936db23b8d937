// SPDX-License-Identifier: MIT
// tarvelo-saved-listing: tarvelo's report of a listing of POS registers saved
// off a Micro Channel machine (cat /proc/mca/pos > FILE there), for a look at
// it on another machine. It reads the file that its one argument names, as
// given; nothing installs, packages or ships it. Its statuses read as grep's:
// 0 an adapter, 1 a listing read and none in it (or a report that did not
// go out whole), 2 no listing read.
#include <cstdio>

#include "pos/read_pos_table.h"
#include "report.h"

namespace {

// The longest path that open takes on Linux (PATH_MAX, its NUL included),
// and a "/" after it.
constexpr int PATH_ROOM = 4096 + 1;

// A directory opens for reading as a file does; only its first read fails,
// and the reader takes that for the end of an empty listing. The path with
// a "/" after it opens only where the path is a directory, which need not
// let its user search it: where it is a file, a pipe or a device, the open
// fails at once, before anything is opened or read. A directory whose path
// is as long as open takes has no room for the "/", and reads as an empty
// listing.
bool names_a_directory(const char* path)
{
    char with_slash[PATH_ROOM];
    int length = 0;
    for (; path[length] != '\0'; ++length) {
        if (length == PATH_ROOM - 2) {
            return false;
        }
        with_slash[length] = path[length];
    }
    with_slash[length] = '/';
    with_slash[length + 1] = '\0';
    std::FILE* const directory = std::fopen(with_slash, "r");
    if (directory == nullptr) {
        return false;
    }
    std::fclose(directory);
    return true;
}

// A path that no listing could be read from (no file there, a directory, a
// file that may not be read) says nothing of a machine: so no report, as for
// a wrong command line, but one line on standard error that names the path
// as it was given.
int refuse_listing(const char* listing_path)
{
    std::fputs("tarvelo-saved-listing: cannot read a listing from ", stderr);
    std::fputs(listing_path, stderr);
    std::fputs("\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tarvelo-saved-listing LISTING\n", stderr);
        return 2;
    }
    // Read once, before anything is printed: whether it could be read
    // decides between the report and the refusal, and the path may name a
    // pipe, as one from <(...) does, that a second open would find emptied.
    const char* const listing_path = argv[1];
    if (names_a_directory(listing_path)) {
        return refuse_listing(listing_path);
    }
    const pos_read_result listing = read_pos_table(listing_path);
    if (!listing.opened) {
        return refuse_listing(listing_path);
    }
    print_banner(__FILE__);
    return status_after_output(print_findings(listing, listing_path));
}
