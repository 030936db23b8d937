// SPDX-License-Identifier: MIT
// Runs the built program on fixture listings and compares its whole standard
// output, byte for byte, and its exit status. The banner's line of build
// stamps is checked by pattern and then stands in the expected files as
// "@BUILD_STAMPS@"; the listing's path stands there as "@POS_FILE_PATH@".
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

// Runs the test copy of the probe on the listing file at `listing_path`
// (none when empty).
run_result run_fixture_probe(const std::string& listing_path, output_target target,
                             const std::vector<std::string>& args = {"tarvelo"})
{
    std::optional<std::string> contents;
    if (!listing_path.empty()) {
        contents = read_file(listing_path);
    }
    return run_program(TARVELO_FIXTURE_PROBE, TARVELO_TEST_POS_FILE_NAME, contents, target, args);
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
    const run_result run = run_fixture_probe(c.listing_path, output_target::file);
    EXPECT_EQ(with_stamps_replaced(run.out), expected_output(c.expected_name, TARVELO_TEST_POS_FILE_NAME));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "") << "nothing goes to standard error";
}

INSTANTIATE_TEST_SUITE_P(Listings, Probe, ::testing::ValuesIn(PROBE_CASES));

// Neither arguments nor the name it was started under change the report.
TEST(ProbeRun, IgnoresItsArgumentsAndTheNameItWasStartedUnder)
{
    const run_result run = run_fixture_probe(listing("one-xga2-in-slot-2.pos"), output_target::file,
                                             {"xga-probe", "--help", "-v", "/dev/null"});
    EXPECT_EQ(with_stamps_replaced(run.out),
              expected_output("one-xga2-in-slot-2.out", TARVELO_TEST_POS_FILE_NAME));
    EXPECT_EQ(run.status, 0);
}

// A report that could not be written is no success.
TEST(ProbeRun, FailsWhenStandardOutputCannotBeWritten)
{
    const std::string one_adapter = listing("one-xga2-in-slot-2.pos");
    const run_result full = run_fixture_probe(one_adapter, output_target::full_device);
    EXPECT_EQ(full.status, 1) << "standard output on /dev/full";
    EXPECT_EQ(full.err, "");

    const run_result closed = run_fixture_probe(one_adapter, output_target::closed);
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
    const run_result run = run_fixture_probe(TARVELO_SAMPLE_LISTING, output_target::file);
    const std::string printed = with_stamps_replaced(run.out);

    const std::string readme = read_file(TARVELO_README);
    const std::string readme_run = between(readme, "```\n$ tarvelo\n", "```\n");
    EXPECT_EQ(with_stamps_replaced(readme_run), printed) << "README.md";

    const std::string section = between(readme, "```\nSection \"Device\"\n    Identifier  ", "EndSection\n```\n");
    ASSERT_NE(section, "") << "README.md has no whole Device section";
    EXPECT_EQ(section.substr(section.find('\n') + 1), between(printed, "    ---\n", "    ---\n")) << "README.md";

    const std::string examples = between(read_file(TARVELO_MANUAL_PAGE), ".SH EXAMPLES\n", ".SH SEE ALSO\n");
    const std::string page_run = between(examples, ".nf\n", ".fi\n");
    EXPECT_EQ(with_stamps_replaced(page_run), printed) << "the manual page";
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

// The shipped program reads the kernel's own listing; on a machine without
// Micro Channel support that is the not-found report.
TEST(ShippedProbe, ReadsTheKernelsListing)
{
    const char* const kernels_listing = "/proc/mca/pos";
    if (access(kernels_listing, F_OK) == 0) {
        GTEST_SKIP() << kernels_listing << " exists on this machine";
    }
    const run_result run = run_program(TARVELO_SHIPPED_PROBE, "unused", std::nullopt, output_target::file);
    EXPECT_EQ(with_stamps_replaced(run.out), expected_output("no-listing.out", kernels_listing));
    EXPECT_EQ(run.status, 1);
}

} // namespace
