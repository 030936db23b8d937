// SPDX-License-Identifier: MIT
// Runs a program of the probe as its users run it, in a directory of its own
// that holds the listing it reads, and collects what it printed, what it
// wrote to standard error and its exit status.
#ifndef TARVELO_TESTS_RUN_PROGRAM_H
#define TARVELO_TESTS_RUN_PROGRAM_H

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class output_target { file, full_device, closed };

struct run_result {
    int status; // -1: it did not exit
    std::string out;
    std::string err;
};

// Traces the child, which asked to be traced before it started the program,
// until it ends, and returns its wait status.
using child_tracer = std::function<int(pid_t child)>;

// Runs `program` with `args` (args[0] the name it is started under) and the
// listing `listing`, if any, under LISTING_NAME in its working directory.
// When the environment has TARVELO_RUN_UNDER_QEMU (for example
// "qemu-i386 -cpu 486"), the program runs under that emulator. With a
// `tracer`, the program runs under it.
run_result run_program(const char* program, const std::optional<std::string>& listing, output_target target,
                       const std::vector<std::string>& args, const child_tracer& tracer = nullptr);

std::string read_file(const std::string& path);

// The name of the listing in the directory of each run, and the command line
// that has tarvelo-saved-listing read it there.
constexpr const char* LISTING_NAME = "mca-pos";
inline const std::vector<std::string> LOOK_ARGUMENTS = {"tarvelo-saved-listing", LISTING_NAME};

// The sources that hold the programs' main, as their banners name them.
constexpr const char* PROGRAM_SOURCE = "src/tarvelo.cpp";
constexpr const char* LOOK_SOURCE = "src/tarvelo_saved_listing.cpp";

// Checks the banner's line of build stamps by pattern and puts
// "@BUILD_STAMPS@" in its place: month, day padded as the compiler pads it,
// year, time, and `main_source`, the source file that holds the program's
// main, named from the top of the checkout. Reports a failure when the line
// is missing.
std::string with_stamps_replaced(const std::string& output, const char* main_source);

#endif
