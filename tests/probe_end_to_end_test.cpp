// Runs the built program on fixture listings and compares its whole standard
// output, byte for byte, and its exit status. The banner's line of build
// stamps is checked by pattern and then stands in the expected files as
// "@BUILD_STAMPS@"; the listing's path stands there as "@POS_FILE_PATH@".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <regex.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum class output_target { file, full_device, closed };

struct run_result {
    int status;
    std::string out;
    std::string err;
};

std::string read_file(const std::string& path)
{
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return text;
    }
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, n);
    }
    std::fclose(file);
    return text;
}

void write_file(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Runs `program` in a directory of its own that holds `listing` (when given)
// under the name the test copy of the program reads, with standard output
// going where `target` says and standard error to a file.
run_result run_program(const char* program, const char* listing, output_target target,
                       const std::vector<std::string>& args = {"tarvelo"})
{
    std::string dir_template = ::testing::TempDir() + "tarvelo-run-XXXXXX";
    const char* dir = mkdtemp(&dir_template[0]);
    if (dir == nullptr) {
        ADD_FAILURE() << "mkdtemp";
        return {-1, "", ""};
    }
    const std::string listing_path = std::string(dir) + "/" + TARVELO_TEST_POS_FILE_NAME;
    const std::string out_path = std::string(dir) + "/stdout";
    const std::string err_path = std::string(dir) + "/stderr";
    if (listing != nullptr) {
        write_file(listing_path, read_file(listing));
    }

    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir) != 0) {
            _exit(126);
        }
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        if (target == output_target::closed) {
            close(STDOUT_FILENO);
        } else {
            const char* out_name = target == output_target::file ? out_path.c_str() : "/dev/full";
            const int out = open(out_name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
        }
        execv(program, argv.data());
        _exit(127);
    }
    int wait_status = 0;
    waitpid(child, &wait_status, 0);

    run_result result{};
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    if (target == output_target::file) {
        result.out = read_file(out_path);
    }
    result.err = read_file(err_path);

    std::remove(listing_path.c_str());
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    rmdir(dir);
    return result;
}

// Checks the banner's build stamps line by pattern and puts the placeholder
// in its place: month, day padded as the compiler pads it, year, time, and
// the source file named from the top of the checkout, whatever its path.
std::string with_stamps_replaced(const std::string& output)
{
    // POSIX regular expressions: GCC's sanitizer builds warn inside <regex>.
    static const char stamps_line[] =
        "\n    # \\(compiled on [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} at "
        "[0-9]{2}:[0-9]{2}:[0-9]{2} from src/tarvelo\\.cpp\\)\\.\n";
    regex_t pattern;
    if (regcomp(&pattern, stamps_line, REG_EXTENDED) != 0) {
        ADD_FAILURE() << "bad pattern " << stamps_line;
        return output;
    }
    regmatch_t match[1];
    const bool found = regexec(&pattern, output.c_str(), 1, match, 0) == 0;
    regfree(&pattern);
    if (!found) {
        ADD_FAILURE() << "no line of build stamps in:\n" << output;
        return output;
    }
    return output.substr(0, static_cast<size_t>(match[0].rm_so)) +
           "\n    # (compiled on @BUILD_STAMPS@).\n" +
           output.substr(static_cast<size_t>(match[0].rm_eo));
}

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
    {"ID values too large for 32 bits are no adapter", listing("overflowing-id.pos"), "overflowing-id.out", 1},
    {"Slot # is the row, not the label", listing("labels-are-not-row-numbers.pos"),
     "labels-are-not-row-numbers.out", 0},
};

class Probe : public ::testing::TestWithParam<probe_case> {};

TEST_P(Probe, PrintsTheWholeReportAndItsStatus)
{
    const probe_case& c = GetParam();
    const run_result run = run_program(TARVELO_FIXTURE_PROBE,
                                       c.listing_path.empty() ? nullptr : c.listing_path.c_str(),
                                       output_target::file);
    EXPECT_EQ(with_stamps_replaced(run.out), expected_output(c.expected_name, TARVELO_TEST_POS_FILE_NAME));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "") << "nothing goes to standard error";
}

INSTANTIATE_TEST_SUITE_P(Listings, Probe, ::testing::ValuesIn(PROBE_CASES));

// Neither arguments nor the name it was started under change the report.
TEST(ProbeRun, IgnoresItsArgumentsAndTheNameItWasStartedUnder)
{
    const run_result run = run_program(TARVELO_FIXTURE_PROBE, listing("one-xga2-in-slot-2.pos").c_str(),
                                       output_target::file, {"xga-probe", "--help", "-v", "/dev/null"});
    EXPECT_EQ(with_stamps_replaced(run.out),
              expected_output("one-xga2-in-slot-2.out", TARVELO_TEST_POS_FILE_NAME));
    EXPECT_EQ(run.status, 0);
}

// A report that could not be written is no success.
TEST(ProbeRun, FailsWhenStandardOutputCannotBeWritten)
{
    const std::string one_adapter = listing("one-xga2-in-slot-2.pos");
    const run_result full = run_program(TARVELO_FIXTURE_PROBE, one_adapter.c_str(), output_target::full_device);
    EXPECT_EQ(full.status, 1) << "standard output on /dev/full";
    EXPECT_EQ(full.err, "");

    const run_result closed = run_program(TARVELO_FIXTURE_PROBE, one_adapter.c_str(), output_target::closed);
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
// program prints for the sample listing, but for the build stamps.
TEST(Documentation, ShowsWhatTheProgramPrintsForTheSampleListing)
{
    const run_result run = run_program(TARVELO_FIXTURE_PROBE, TARVELO_SAMPLE_LISTING, output_target::file);
    const std::string printed = with_stamps_replaced(run.out);

    const std::string readme_run = between(read_file(TARVELO_README), "```\n$ tarvelo\n", "```\n");
    EXPECT_EQ(with_stamps_replaced(readme_run), printed) << "README.md";

    const std::string examples = between(read_file(TARVELO_MANUAL_PAGE), ".SH EXAMPLES\n", ".SH SEE ALSO\n");
    const std::string page_run = between(examples, ".nf\n", ".fi\n");
    EXPECT_EQ(with_stamps_replaced(page_run), printed) << "the manual page";
}

// The shipped program reads the kernel's own listing; on a machine without
// Micro Channel support that is the not-found report.
TEST(ShippedProbe, ReadsTheKernelsListing)
{
    if (access(TARVELO_SHIPPED_POS_FILE_PATH, F_OK) == 0) {
        GTEST_SKIP() << TARVELO_SHIPPED_POS_FILE_PATH << " exists on this machine";
    }
    const run_result run = run_program(TARVELO_SHIPPED_PROBE, nullptr, output_target::file);
    EXPECT_EQ(with_stamps_replaced(run.out), expected_output("no-listing.out", TARVELO_SHIPPED_POS_FILE_PATH));
    EXPECT_EQ(run.status, 1);
}

} // namespace
