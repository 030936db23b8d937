// SPDX-License-Identifier: MIT
// libFuzzer target: hands arbitrary bytes to the program as its listing,
// through the reader, the decoder and the report, and stops the run with a
// message on the first thing that must never happen. What it checks:
//   - the rows are exactly the reads that fgets with an 80-byte buffer makes
//     of the bytes, each parsed on its own, at most 17 of them;
//   - each row is what the C library's sscanf of the listing's pattern makes
//     of its read, wherever no number in the read overflows 32 bits;
//   - the cap is marked when, and only when, an 18th read succeeded;
//   - only the IDs 0x8FD8..0x8FDB are taken for XGA adapters;
//   - every decoded base lies on its grid inside its window;
//   - the report's exit status is 0 when, and only when, a row read holds
//     an adapter.
// The listing is a file in memory of the fuzzer's own process, which the
// reader reads through /proc/self/fd, so that no two
// processes of a run share one and none is left behind; the report goes to
// standard output, which the fuzz test has libFuzzer point at /dev/null
// (-close_fd_mask=1).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "pos/parse_pos_line.h"
#include "pos/read_pos_table.h"
#include "report.h"
#include "xga/xga_decoder.h"

namespace {

[[noreturn]] void fail(const char* what, int row_number)
{
    std::fprintf(stderr, "broken invariant: %s (row %d)\n", what, row_number);
    std::abort();
}

void check(bool holds, const char* what, int row_number = 0)
{
    if (!holds) {
        fail(what, row_number);
    }
}

int listing_fd = -1;

void write_listing(const std::uint8_t* data, size_t size)
{
    if (ftruncate(listing_fd, 0) != 0) {
        std::perror("ftruncate of the listing");
        std::abort();
    }
    for (size_t written = 0; written < size;) {
        const ssize_t n = pwrite(listing_fd, data + written, size - written, static_cast<off_t>(written));
        if (n <= 0) {
            std::perror("pwrite of the listing");
            std::abort();
        }
        written += static_cast<size_t>(n);
    }
}

// The length of the read that fgets makes at `data`: up to and including a
// line feed, but no more than the 79 characters the buffer holds.
size_t next_read_length(const std::uint8_t* data, size_t size)
{
    const size_t limit = std::min<size_t>(size, POS_LINE_BUFFER_SIZE - 1);
    const void* newline = std::memchr(data, '\n', limit);
    if (newline == nullptr) {
        return limit;
    }
    return static_cast<size_t>(static_cast<const std::uint8_t*>(newline) - data) + 1;
}

// Whether some run of hexadecimal digits in `line` has more than the eight
// significant digits of 32 bits: there the parser saturates, and the C
// library's scan keeps the low bits instead.
bool may_overflow(const char* line)
{
    int significant = 0;
    for (const char* p = line; *p != '\0'; ++p) {
        if (std::isxdigit(static_cast<unsigned char>(*p)) == 0) {
            significant = 0;
        } else if (significant > 0 || *p != '0') {
            if (++significant > 8) {
                return true;
            }
        }
    }
    return false;
}

// The row that the C library's scan of the listing's pattern makes of `line`.
pos_row scanned_by_library(const char* line)
{
    unsigned int v[POS_VALUES_PER_ROW] = {};
    // NOLINTNEXTLINE(cert-err34-c): the number of conversions is not the point here
    std::sscanf(line, "%*[^:]: %x %x %x %x %x %x %x %x ", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                &v[7]);
    pos_row row{};
    for (int i = 0; i < POS_VALUES_PER_ROW; ++i) {
        row.value[i] = v[i];
    }
    return row;
}

bool rows_equal(const pos_row& a, const pos_row& b)
{
    return std::memcmp(a.value, b.value, sizeof a.value) == 0;
}

// Checks the decoding of the row; tells whether it holds an adapter.
bool check_decoded(const pos_row& row, int row_number)
{
    const bool is_xga_id = row.value[1] == 0x8F && row.value[0] >= 0xD8 && row.value[0] <= 0xDB;
    check(identify_xga(row) == is_xga_id, "identify_xga disagrees with the four XGA IDs",
          row_number);
    if (!is_xga_id) {
        return false;
    }

    const xga_settings settings = decode_xga_settings(row);
    check(settings.generation == (row.value[0] == 0xDB ? 1 : 2), "generation", row_number);
    check(settings.instance >= 0 && settings.instance <= 7, "instance outside 0..7", row_number);
    const auto instance = static_cast<std::uint32_t>(settings.instance);

    check(settings.io_base >= 0x2100 && settings.io_base <= 0x2170 &&
              settings.io_base % 0x10 == 0 && settings.io_base == 0x2100 + instance * 0x10,
          "io_base outside 0x2100..0x2170 or not the instance's block", row_number);
    check(settings.bios_base >= 0xC0000 && settings.bios_base <= 0xDE000 &&
              settings.bios_base % 0x2000 == 0,
          "bios_base outside 0xC0000..0xDE000 or off its 8 KiB grid", row_number);
    check(settings.cop_base == settings.bios_base + 0x1C00 + instance * 0x80,
          "cop_base is not bios_base + 0x1C00 + instance * 0x80", row_number);
    check((settings.mem_base & 0x003FFFFFU) == 0 && ((settings.mem_base >> 22) & 7U) == instance,
          "mem_base is not a 4 MiB window of the instance", row_number);
    return true;
}

// The path of the listing, named when the process starts.
char listing_path[sizeof "/proc/self/fd/" + 10];

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    listing_fd = memfd_create("tarvelo-listing", 0);
    if (listing_fd < 0) {
        std::perror("memfd_create of the listing");
        std::abort();
    }
    std::snprintf(listing_path, sizeof listing_path, "/proc/self/fd/%d", listing_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    write_listing(data, size);

    const pos_read_result result = read_pos_table(listing_path);
    check(result.opened, "an existing listing was not opened");
    check(result.row_count >= 0 && result.row_count <= MAX_ROWS_KEPT,
          "row_count outside 0..17");

    // Replay the reads and compare each with the row the reader made of it.
    size_t offset = 0;
    int read_count = 0;
    while (offset < size && read_count < MAX_LINES_IN_POS) {
        const size_t length = next_read_length(data + offset, size - offset);
        ++read_count;
        if (read_count < MAX_LINES_IN_POS) {
            char line[POS_LINE_BUFFER_SIZE] = {};
            std::memcpy(line, data + offset, length);
            pos_row expected{};
            parse_pos_line(line, expected);
            check(read_count <= result.row_count, "a read is missing from the table", read_count);
            check(rows_equal(result.table.row[read_count], expected),
                  "row differs from its parsed read", read_count);
            check(may_overflow(line) || rows_equal(expected, scanned_by_library(line)),
                  "row differs from the C library's scan of its read", read_count);
        }
        offset += length;
    }

    const bool capped = read_count == MAX_LINES_IN_POS;
    check(result.row_count == (capped ? MAX_ROWS_KEPT : read_count),
          "row_count is not the number of reads");
    check(result.cap_reached == capped,
          capped ? "an 18th read came and the cap is not marked" : "the cap is marked without 18 reads");

    const pos_row unused{};
    check(rows_equal(result.table.row[0], unused), "row 0 is not left empty");
    for (int row_number = result.row_count + 1; row_number < MAX_LINES_IN_POS; ++row_number) {
        check(rows_equal(result.table.row[row_number], unused), "a row past row_count is filled",
              row_number);
    }
    bool any_adapter = false;
    for (int row_number = 1; row_number <= result.row_count; ++row_number) {
        any_adapter = check_decoded(result.table.row[row_number], row_number) || any_adapter;
    }

    print_banner(__FILE__);
    check(status_after_output(print_findings(result, listing_path)) == (any_adapter ? 0 : 1),
          any_adapter ? "the report failed with an adapter in the listing"
                      : "the report succeeded with no adapter in the listing");
    return 0;
}
