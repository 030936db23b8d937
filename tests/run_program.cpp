// SPDX-License-Identifier: MIT
// Runs the probe in a child process with its standard streams redirected.
#include "run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <regex.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

// Runs a program in a forked child inside a fresh temporary directory and hands back its output,
// error text and exit status. The parent writes the listing and builds the argument vector before
// forking. The child redirects its streams to files in that directory and then executes the
// program, while the parent waits, directly or through the tracer. Only after that wait are the
// files read back and deleted. Failures to read a file or to match the stamp line are reported to
// the running test, and execution continues.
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

namespace {

void write_file(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// The command line: the program itself, or the emulator that runs it,
// told the name the program is started under.
std::vector<std::string> command_line(const char* program, const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    const char* emulator = std::getenv("TARVELO_RUN_UNDER_QEMU");
    if (emulator == nullptr || *emulator == '\0') {
        words = args;
        return words;
    }
    std::istringstream emulator_words(emulator);
    for (std::string word; emulator_words >> word;) {
        words.push_back(word);
    }
    // `-0` sets the argv[0] the emulated program sees. With "qemu-i386 -cpu 486" and args
    // {"tarvelo"} the words become qemu-i386 -cpu 486 -0 tarvelo, then the program's path. `args`
    // must not be empty, since at(0) throws.
    words.push_back("-0");
    words.push_back(args.at(0));
    words.push_back(program);
    words.insert(words.end(), args.begin() + 1, args.end());
    return words;
}

} // namespace

run_result run_program(const char* program, const std::optional<std::string>& listing, output_target target,
                       const std::vector<std::string>& args, const child_tracer& tracer)
{
    std::string dir_template = ::testing::TempDir() + "tarvelo-run-XXXXXX";
    const char* dir = mkdtemp(&dir_template[0]);
    if (dir == nullptr) {
        ADD_FAILURE() << "mkdtemp";
        return {-1, "", ""};
    }
    const std::string listing_path = std::string(dir) + "/" + LISTING_NAME;
    const std::string out_path = std::string(dir) + "/stdout";
    const std::string err_path = std::string(dir) + "/stderr";
    if (listing) {
        write_file(listing_path, *listing);
    }

    const std::vector<std::string> words = command_line(program, args);
    const bool emulated = words.size() > args.size();
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir) != 0) {
            _exit(126);
        }
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        close(err);
        if (target == output_target::closed) {
            close(STDOUT_FILENO);
        } else {
            const char* out_name = target == output_target::file ? out_path.c_str() : "/dev/full";
            const int out = open(out_name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            close(out);
        }
        if (tracer && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            _exit(125);
        }
        if (emulated) {
            execvp(argv[0], argv.data());
        } else {
            execv(program, argv.data());
        }
        _exit(127);
    }
    int wait_status = 0;
    if (tracer) {
        wait_status = tracer(child);
    } else {
        waitpid(child, &wait_status, 0);
    }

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

std::string with_stamps_replaced(const std::string& output, const char* main_source)
{
    // POSIX regular expressions: GCC's sanitizer builds warn inside <regex>.
    static const char stamps_line[] =
        "\n    # \\(compiled on [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} at "
        "[0-9]{2}:[0-9]{2}:[0-9]{2} from ([^)\n]*)\\)\\.\n";
    regex_t pattern;
    if (regcomp(&pattern, stamps_line, REG_EXTENDED) != 0) {
        ADD_FAILURE() << "bad pattern " << stamps_line;
        return output;
    }
    regmatch_t match[2];
    const bool found = regexec(&pattern, output.c_str(), 2, match, 0) == 0;
    regfree(&pattern);
    if (!found) {
        ADD_FAILURE() << "no line of build stamps in:\n" << output;
        return output;
    }
    const std::string source =
        output.substr(static_cast<size_t>(match[1].rm_so), static_cast<size_t>(match[1].rm_eo - match[1].rm_so));
    EXPECT_EQ(source, main_source) << "the source that the banner names";
    return output.substr(0, static_cast<size_t>(match[0].rm_so)) + "\n    # (compiled on @BUILD_STAMPS@).\n" +
           output.substr(static_cast<size_t>(match[0].rm_eo));
}
