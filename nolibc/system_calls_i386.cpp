// SPDX-License-Identifier: MIT
// The system calls through `int $0x80`, with the i386 numbers of exit, read,
// write, open and close. Newer gates (sysenter, the vDSO) and newer calls
// (openat, exit_group) are left alone on purpose: a 2.0 kernel has neither.
// The program has been run this way on Linux 2.4.20 and on Debian 12's
// kernel for i686.
//
// The kernel returns to the program with ebx, ecx and edx reloaded from the
// stack slots that held the call's arguments, and the C functions behind the
// calls own those slots as their parameters: kernels built by some compilers
// wrote into them, and only later ones guard against it. So every argument
// register is an operand that the call may change ("+b", "+c", "+d"), and
// the compiler never counts on what it put there, even where it inlines a
// wrapper into its caller.
#include "system_calls.h"

namespace nolibc {

namespace {

constexpr int SYS_EXIT = 1;
constexpr int SYS_READ = 3;
constexpr int SYS_WRITE = 4;
constexpr int SYS_OPEN = 5;
constexpr int SYS_CLOSE = 6;

} // namespace

int sys_open(const char* path, int flags)
{
    int result = SYS_OPEN;
    int mode = 0;
    asm volatile("int $0x80" : "+a"(result), "+b"(path), "+c"(flags), "+d"(mode) : : "memory");
    return result;
}

// The kernel writes into the buffer, out of the compiler's sight.
int sys_read(int fd, char* buffer, unsigned count) // NOLINT(readability-non-const-parameter)
{
    int result = SYS_READ;
    asm volatile("int $0x80" : "+a"(result), "+b"(fd), "+c"(buffer), "+d"(count) : : "memory");
    return result;
}

int sys_write(int fd, const char* buffer, unsigned count)
{
    int result = SYS_WRITE;
    asm volatile("int $0x80" : "+a"(result), "+b"(fd), "+c"(buffer), "+d"(count) : : "memory");
    return result;
}

int sys_close(int fd)
{
    int result = SYS_CLOSE;
    asm volatile("int $0x80" : "+a"(result), "+b"(fd) : : "ecx", "edx", "memory");
    return result;
}

// Does not return, so nothing it leaves in a register matters.
void sys_exit(int status)
{
    asm volatile("int $0x80" : : "a"(SYS_EXIT), "b"(status));
    __builtin_unreachable();
}

} // namespace nolibc
