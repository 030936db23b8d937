// SPDX-License-Identifier: MIT
// The program for the 80386 where the kernels of its machines differ from
// today's at the edge with the program. Today's kernels set the flags to IF
// alone at exec; those of the machines' own years leave them as the caller
// of execve had them (nolibc/start.cpp says which), so the program may start
// with the direction flag set. And a system call may return with ebx, ecx
// and edx changed: the kernel reloads them from the stack slots of the
// call's arguments, which kernels built by some compilers wrote into. A
// tracer plays such a kernel; the report and the status must stay those of
// an undisturbed run.
#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

constexpr unsigned long long DIRECTION_FLAG = 0x400;

// What the tracer does to the program.
struct disturbance {
    const char* what;
    bool direction_flag_at_entry;
    bool argument_registers_changed;
};

// What it did.
struct disturbed {
    bool started_with_direction_flag = false;
    int calls_returned_with_registers_changed = 0;
};

// Traces `child` from its stop after execve, at its first instruction,
// until it ends, doing to it what `how` says; returns its wait status.
int trace_as_an_old_kernel(pid_t child, const disturbance& how, disturbed& done)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        ADD_FAILURE() << "the program did not stop after execve";
        return status;
    }
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    user_regs_struct regs{};
    if (how.direction_flag_at_entry) {
        ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        regs.eflags |= DIRECTION_FLAG;
        ptrace(PTRACE_SETREGS, child, nullptr, &regs);
        ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        done.started_with_direction_flag = (regs.eflags & DIRECTION_FLAG) != 0;
    }

    // System-call stops alternate: entry, then the return.
    bool in_call = false;
    int signal_to_pass = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, signal_to_pass) != 0) {
            ADD_FAILURE() << "ptrace(PTRACE_SYSCALL) failed";
        }
        if (waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) {
            return status;
        }
        signal_to_pass = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal_to_pass = WSTOPSIG(status); // the program's own, a crash say
            continue;
        }
        if (in_call && how.argument_registers_changed) {
            // Values such a kernel leaves: addresses of its own, above
            // 0xc0000000, different at every return.
            ptrace(PTRACE_GETREGS, child, nullptr, &regs);
            const unsigned long long left = 0xc0100000ULL + 0x100ULL * done.calls_returned_with_registers_changed;
            regs.rbx = left + 0x11;
            regs.rcx = left + 0x22;
            regs.rdx = left + 0x33;
            ptrace(PTRACE_SETREGS, child, nullptr, &regs);
            ++done.calls_returned_with_registers_changed;
        }
        in_call = !in_call;
    }
}

struct old_kernel_case {
    disturbance how;
    const char* listing_name; // nullptr: no listing at all
};

void PrintTo(const old_kernel_case& c, std::ostream* os)
{
    *os << c.how.what << ", " << (c.listing_name != nullptr ? c.listing_name : "no listing");
}

std::vector<old_kernel_case> old_kernel_cases()
{
    const disturbance ways[] = {
        {"direction flag set at entry", true, false},
        {"ebx ecx edx changed by every call", false, true},
        {"both", true, true},
    };
    // Every path through the layer: open failing, which the look says on
    // standard error, one adapter, three (one notice), the cap's warning,
    // and a line read in two pieces.
    const char* listings[] = {nullptr, "one-xga2-in-slot-2.pos", "three-xga.pos", "40-lines.pos",
                              "line-of-79-characters.pos"};
    std::vector<old_kernel_case> cases;
    for (const disturbance& how : ways) {
        for (const char* name : listings) {
            cases.push_back({how, name});
        }
    }
    return cases;
}

class OldKernel : public ::testing::TestWithParam<old_kernel_case> {};

TEST_P(OldKernel, LeavesTheReportAndStatusAsTheyAre)
{
    const old_kernel_case& c = GetParam();
    std::optional<std::string> listing;
    if (c.listing_name != nullptr) {
        listing = read_file(std::string(TARVELO_TEST_LISTINGS_DIR) + "/" + c.listing_name);
    }
    const run_result undisturbed = run_program(TARVELO_LOOK, listing, output_target::file, LOOK_ARGUMENTS);
    ASSERT_NE(undisturbed.status, -1);

    disturbed done;
    const run_result run = run_program(TARVELO_LOOK, listing, output_target::file, LOOK_ARGUMENTS,
                                       [&](pid_t child) { return trace_as_an_old_kernel(child, c.how, done); });
    EXPECT_EQ(run.out, undisturbed.out);
    EXPECT_EQ(run.status, undisturbed.status);
    EXPECT_EQ(run.err, undisturbed.err);

    // The tracer did what it was to do, at the least to the open and the
    // write that every run makes.
    EXPECT_EQ(done.started_with_direction_flag, c.how.direction_flag_at_entry);
    if (c.how.argument_registers_changed) {
        EXPECT_GE(done.calls_returned_with_registers_changed, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, OldKernel, ::testing::ValuesIn(old_kernel_cases()));

} // namespace
