// SPDX-License-Identifier: MIT
// Runs the built programs on fixture listings and compares their whole
// standard output, byte for byte, and their exit status: tarvelo-saved-listing
// given the fixture's path, which tarvelo's report names where it names
// /proc/mca/pos, and tarvelo itself, which reads /proc/mca/pos. The banner's
// line of build stamps is checked by pattern and then stands in the expected
// files as "@BUILD_STAMPS@"; the listing's path stands there as
// "@POS_FILE_PATH@".
#include <gtest/gtest.h>

#include <unistd.h>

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
    std::string listing_path; // empty: no listing at all
    const char* expected_name;
    int status;
};

void PrintTo(const probe_case& c, std::ostream* os)
{
    *os << c.what;
}

const probe_case PROBE_CASES[] = {
    {"no listing", "", "no-listing.out", 1},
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
    const run_result run = run_look(c.listing_path, output_target::file);
    EXPECT_EQ(with_stamps_replaced(run.out, LOOK_SOURCE),
              expected_output(c.expected_name, LISTING_NAME));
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
    const std::string path = "./no such dir/../" + std::string(LISTING_NAME);
    const run_result run = run_look(listing("one-xga2-in-slot-2.pos"), output_target::file,
                                    {"tarvelo-saved-listing", path});
    EXPECT_EQ(with_stamps_replaced(run.out, LOOK_SOURCE), expected_output("no-listing.out", path));
    EXPECT_EQ(run.status, 1);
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
    const char* const kernels_listing = "/proc/mca/pos";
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
