// SPDX-License-Identifier: MIT
// Runs the built programs on fixture listings and compares their whole
// standard output, byte for byte, and their exit status: tarvelo-saved-listing
// given the fixture's path, which tarvelo's report names where it names
// /proc/mca/pos, and tarvelo itself, which reads /proc/mca/pos. The banner's
// line of build stamps is checked by pattern and then stands in the expected
// files as "@BUILD_STAMPS@"; the listing's path stands there as
// "@POS_FILE_PATH@". Given a path that it cannot read a listing from,
// tarvelo-saved-listing prints no report but one line on standard error.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

std::string expected_output(const char* name, const std::string& pos_file_path)
{
    std::string text = read_file(std::string(TARVELO_TEST_EXPECTED_DIR) + "/" + name);
    const std::string placeholder = "@POS_FILE_PATH@";
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;) {
        text.replace(at, placeholder.size(), pos_file_path);
    }
    return text;
}

std::string listing(const char* name)
{
    return std::string(TARVELO_TEST_LISTINGS_DIR) + "/" + name;
}

// The kernel's own listing, which tarvelo reads, and which a machine without
// Micro Channel support has not.
constexpr const char* KERNELS_LISTING = "/proc/mca/pos";

// Runs tarvelo-saved-listing, with `args`, in a directory that holds a copy
// of the listing file at `listing_path` (none when empty) as LISTING_NAME.
run_result run_look(const std::string& listing_path, output_target target,
                    const std::vector<std::string>& args = LOOK_ARGUMENTS)
{
    std::optional<std::string> contents;
    if (!listing_path.empty()) {
        contents = read_file(listing_path);
    }
    return run_program(TARVELO_LOOK, contents, target, args);
}

struct probe_case {
    const char* what;
    // Empty: no listing at all, and the row runs tarvelo, which reads the
    // kernel's listing, where there is none; tarvelo-saved-listing refuses
    // a path that names none (the Unreadable rows).
    std::string listing_path;
    const char* expected_name;
    int status;
};

void PrintTo(const probe_case& c, std::ostream* os)
{
    *os << c.what;
}

const probe_case PROBE_CASES[] = {
    {"no listing: tarvelo, without Micro Channel", "", "no-listing.out", 1},
    {"empty listing", listing("empty.pos"), "empty.out", 1},
    {"one adapter", listing("one-xga2-in-slot-2.pos"), "one-xga2-in-slot-2.out", 0},
    {"the README's sample listing", TARVELO_SAMPLE_LISTING, "one-xga2-in-slot-2.out", 0},
    {"two adapters", listing("two-xga.pos"), "two-xga.out", 0},
    {"three adapters, one notice", listing("three-xga.pos"), "three-xga.out", 0},
    {"cap, adapter in row 17 kept, line 18 unread", listing("18-lines.pos"), "18-lines.out", 0},
    {"cap, adapters only past it", listing("40-lines.pos"), "40-lines.out", 1},
    {"a line of 79 characters moves later lines down", listing("line-of-79-characters.pos"),
     "line-of-79-characters.out", 0},
    {"a piece of a long name is a line of its own, values and all", listing("name-piece-read-as-a-line.pos"),
     "name-piece-read-as-a-line.out", 0},
    {"ID values too large for 32 bits are no adapter", listing("overflowing-id.pos"), "overflowing-id.out", 1},
    {"Slot # is the row, not the label", listing("labels-are-not-row-numbers.pos"),
     "labels-are-not-row-numbers.out", 0},
    // The kernels' own forms: eight slot lines, then the system board's video
    // line, read 9, and its SCSI line; from 2.4 on also its planar line.
    {"a 2.1.15 to 2.1.118 kernel's listing, an XGA on Video:", listing("kernel-2.1.15-to-2.1.118.pos"),
     "kernel-2.1.15-to-2.1.118.out", 0},
    {"a 2.1.126 to 2.3 kernel's listing, an XGA on Video :", listing("kernel-2.1.126-to-2.3.pos"),
     "kernel-2.1.126-to-2.3.out", 0},
    {"a 2.4 to 3.4 kernel's listing, an XGA on Video :", listing("kernel-2.4-to-3.4.pos"),
     "kernel-2.4-to-3.4.out", 0},
};

class Probe : public ::testing::TestWithParam<probe_case> {};

TEST_P(Probe, PrintsTheWholeReportAndItsStatus)
{
    const probe_case& c = GetParam();
    const bool kernels = c.listing_path.empty();
    if (kernels && access(KERNELS_LISTING, F_OK) == 0) {
        GTEST_SKIP() << KERNELS_LISTING << " exists on this machine";
    }
    const run_result run = kernels ? run_program(TARVELO_PROGRAM, std::nullopt, output_target::file, {"tarvelo"})
                                   : run_look(c.listing_path, output_target::file);
    EXPECT_EQ(with_stamps_replaced(run.out, kernels ? PROGRAM_SOURCE : LOOK_SOURCE),
              expected_output(c.expected_name, kernels ? KERNELS_LISTING : LISTING_NAME));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "") << "nothing goes to standard error";
}

INSTANTIATE_TEST_SUITE_P(Listings, Probe, ::testing::ValuesIn(PROBE_CASES));

// The name that it was started under does not change the report.
TEST(Look, PrintsTheSameReportUnderAnotherName)
{
    const run_result run =
        run_look(listing("one-xga2-in-slot-2.pos"), output_target::file, {"xga-look", LISTING_NAME});
    EXPECT_EQ(with_stamps_replaced(run.out, LOOK_SOURCE),
              expected_output("one-xga2-in-slot-2.out", LISTING_NAME));
    EXPECT_EQ(run.status, 0);
}

// The path is taken as given, and named as given where the report names it.
TEST(Look, NamesThePathAsGiven)
{
    const std::string path = "././" + std::string(LISTING_NAME);
    const run_result run = run_look(listing("empty.pos"), output_target::file, {"tarvelo-saved-listing", path});
    EXPECT_EQ(with_stamps_replaced(run.out, LOOK_SOURCE), expected_output("empty.out", path));
    EXPECT_EQ(run.status, 1);
}

// A path that it cannot read a listing from, beside a listing in place or
// none.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int time = 0; time < times; ++time) {
        text += piece;
    }
    return text;
}

// What a row makes for its run, in the tests' directory of temporary files,
// and gives in place of its path: a listing that its user may not read, or
// a directory that its user may read but not search. Root may read and
// search any, so such a row is skipped there.
enum class made_for_the_run { nothing, listing_not_to_be_read, directory_not_to_be_searched };

struct unreadable_case {
    const char* what;
    std::string given;
    bool listing_in_place; // a listing at LISTING_NAME where it runs
    made_for_the_run made = made_for_the_run::nothing;
};

void PrintTo(const unreadable_case& c, std::ostream* os)
{
    *os << c.what;
}

const unreadable_case UNREADABLE_CASES[] = {
    {"no file there", LISTING_NAME, false},
    // The kernel looks up "no such dir" before it takes the "..".
    {"a path through a directory that is not there, named as given", "./no such dir/../" + std::string(LISTING_NAME),
     true},
    {"a path through a file", std::string(LISTING_NAME) + "/" + LISTING_NAME, true},
    {"an empty path", "", true},
    {"an option, which it takes for a path as any other", "--help", true},
    // Opened for reading as a file is; only a read of it would fail.
    {"a directory", ".", true},
    // 4094 characters, "./" 2046 times and "..": the directory above, with
    // room for a "/" after it in a path.
    {"a directory named by a long path", repeated("./", 2046) + "..", true},
    {"a file that its user may not read", "", false, made_for_the_run::listing_not_to_be_read},
    {"a directory that its user may not search", "", false, made_for_the_run::directory_not_to_be_searched},
};

// A directory that its user may read but not search, in the tests'
// directory of temporary files; empty when it could not be made.
std::string directory_not_to_be_searched()
{
    std::string path = ::testing::TempDir() + "tarvelo-not-to-be-searched-XXXXXX";
    if (mkdtemp(&path[0]) == nullptr) {
        return "";
    }
    if (chmod(path.c_str(), 0444) != 0) {
        rmdir(path.c_str());
        return "";
    }
    return path;
}

// A file that holds a listing and that its user may not read, in the
// tests' directory of temporary files; empty when it could not be made.
std::string listing_not_to_be_read()
{
    std::string path = ::testing::TempDir() + "tarvelo-not-to-be-read-XXXXXX";
    const int fd = mkstemp(&path[0]);
    if (fd < 0) {
        return "";
    }
    const std::string text = read_file(listing("one-xga2-in-slot-2.pos"));
    const bool made = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fchmod(fd, 0) == 0;
    close(fd);
    if (!made) {
        std::remove(path.c_str());
        return "";
    }
    return path;
}

class Unreadable : public ::testing::TestWithParam<unreadable_case> {};

// It prints no report, as for a wrong command line, and says on standard
// error that it read no listing from the path, named as given.
TEST_P(Unreadable, PrintsNoReportAndOneLineOnStandardError)
{
    const unreadable_case& c = GetParam();
    std::string given = c.given;
    if (c.made != made_for_the_run::nothing) {
        if (geteuid() == 0) {
            GTEST_SKIP() << "root may read and search any file";
        }
        given = c.made == made_for_the_run::listing_not_to_be_read ? listing_not_to_be_read()
                                                                  : directory_not_to_be_searched();
        ASSERT_NE(given, "") << "what the row gives could not be made";
    }
    const run_result run = run_look(c.listing_in_place ? listing("one-xga2-in-slot-2.pos") : "", output_target::file,
                                    {"tarvelo-saved-listing", given});
    if (c.made != made_for_the_run::nothing) {
        std::remove(given.c_str());
    }
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarvelo-saved-listing: cannot read a listing from " + given + "\n");
    EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, Unreadable, ::testing::ValuesIn(UNREADABLE_CASES));

// A listing through a pipe, as <(...) gives one, is read once and reported:
// nothing reads it before the report does.
TEST(Look, ReportsAListingThroughAPipe)
{
    const std::string text = read_file(listing("one-xga2-in-slot-2.pos"));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
    const std::string path = "/dev/fd/" + std::to_string(ends[0]);
    const run_result run = run_look("", output_target::file, {"tarvelo-saved-listing", path});
    close(ends[0]);
    EXPECT_EQ(with_stamps_replaced(run.out, LOOK_SOURCE), expected_output("one-xga2-in-slot-2.out", path));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// Given no listing, or more than one, it prints its usage line on standard
// error and no report, and exits with 2.
TEST(Look, WantsOneListing)
{
    const std::string one_adapter = listing("one-xga2-in-slot-2.pos");
    const std::vector<std::vector<std::string>> wrong = {
        {"tarvelo-saved-listing"},
        {"tarvelo-saved-listing", LISTING_NAME, LISTING_NAME},
    };
    for (const std::vector<std::string>& args : wrong) {
        const run_result run = run_look(one_adapter, output_target::file, args);
        EXPECT_EQ(run.out, "") << args.size() - 1 << " arguments";
        EXPECT_EQ(run.err, "usage: tarvelo-saved-listing LISTING\n") << args.size() - 1 << " arguments";
        EXPECT_EQ(run.status, 2) << args.size() - 1 << " arguments";
    }
}

// A report that could not be written is no success.
TEST(Look, FailsWhenStandardOutputCannotBeWritten)
{
    const std::string one_adapter = listing("one-xga2-in-slot-2.pos");
    const run_result full = run_look(one_adapter, output_target::full_device);
    EXPECT_EQ(full.status, 1) << "standard output on /dev/full";
    EXPECT_EQ(full.err, "");

    const run_result closed = run_look(one_adapter, output_target::closed);
    EXPECT_EQ(closed.status, 1) << "standard output closed";
    EXPECT_EQ(closed.err, "");
}

// The text between `start` and the next `end` after it in `text`.
std::string between(const std::string& text, const std::string& start, const std::string& end)
{
    const size_t from = text.find(start);
    if (from == std::string::npos) {
        return "";
    }
    const size_t to = text.find(end, from + start.size());
    return to == std::string::npos ? "" : text.substr(from + start.size(), to - from - start.size());
}

// The sample runs that the README and the manual page show are what the
// program prints for the sample listing, but for the build stamps; the
// README's whole Device section holds, after its Identifier, the lines
// between the marks as printed.
TEST(Documentation, ShowsWhatTheProgramPrintsForTheSampleListing)
{
    const run_result run = run_look(TARVELO_SAMPLE_LISTING, output_target::file);
    const std::string printed = with_stamps_replaced(run.out, LOOK_SOURCE);

    const std::string readme = read_file(TARVELO_README);
    const std::string readme_run = between(readme, "```\n$ tarvelo\n", "```\n");
    EXPECT_EQ(with_stamps_replaced(readme_run, PROGRAM_SOURCE), printed) << "README.md";

    const std::string section = between(readme, "```\nSection \"Device\"\n    Identifier  ", "EndSection\n```\n");
    ASSERT_NE(section, "") << "README.md has no whole Device section";
    EXPECT_EQ(section.substr(section.find('\n') + 1), between(printed, "    ---\n", "    ---\n")) << "README.md";

    const std::string examples = between(read_file(TARVELO_MANUAL_PAGE), ".SH EXAMPLES\n", ".SH SEE ALSO\n");
    const std::string page_run = between(examples, ".nf\n", ".fi\n");
    EXPECT_EQ(with_stamps_replaced(page_run, PROGRAM_SOURCE), printed) << "the manual page";
}

// Every message in the reports of the fixture listings, but the banner and the
// closing advice, stands in the manual page's DIAGNOSTICS word for word, as
// the shipped program prints it.
TEST(Documentation, ExplainsEveryMessageInItsDiagnostics)
{
    const std::string diagnostics = between(read_file(TARVELO_MANUAL_PAGE), ".SH DIAGNOSTICS\n", ".SH ");
    ASSERT_NE(diagnostics, "") << "the manual page has no DIAGNOSTICS section";

    const std::string message_mark = "    # ";
    const std::vector<std::string> not_diagnostics = {"This is ", "(compiled on ", "Checking the system ",
                                                      "Copy the lines "};
    std::set<std::string> messages;
    for (const probe_case& c : PROBE_CASES) {
        std::istringstream report(expected_output(c.expected_name, "/proc/mca/pos"));
        for (std::string line; std::getline(report, line);) {
            if (line.rfind(message_mark, 0) != 0) {
                continue;
            }
            const std::string message = line.substr(message_mark.size());
            bool listed = true;
            for (const std::string& start : not_diagnostics) {
                listed = listed && message.rfind(start, 0) != 0;
            }
            if (listed) {
                messages.insert(message);
            }
        }
    }
    // Not found, none found, the cap's two lines, more than one card.
    EXPECT_EQ(messages.size(), 5U);
    for (const std::string& message : messages) {
        EXPECT_NE(diagnostics.find("\n.B " + message + "\n"), std::string::npos) << message;
    }
}

// tarvelo reads the kernel's own listing, whatever arguments it is given
// and whatever name it is started under; on a machine without Micro Channel
// support that is the not-found report.
TEST(Program, ReadsTheKernelsListingAndIgnoresItsArguments)
{
    const char* const kernels_listing = KERNELS_LISTING;
    if (access(kernels_listing, F_OK) == 0) {
        GTEST_SKIP() << kernels_listing << " exists on this machine";
    }
    const std::vector<std::vector<std::string>> command_lines = {
        {"tarvelo"},
        {"xga-probe", "--help", "-v", LISTING_NAME},
    };
    for (const std::vector<std::string>& args : command_lines) {
        const run_result run =
            run_program(TARVELO_PROGRAM, read_file(listing("one-xga2-in-slot-2.pos")), output_target::file, args);
        EXPECT_EQ(with_stamps_replaced(run.out, PROGRAM_SOURCE), expected_output("no-listing.out", kernels_listing))
            << args.size() - 1 << " arguments";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "");
    }
}

} // namespace
