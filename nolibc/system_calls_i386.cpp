// SPDX-License-Identifier: MIT
// The system calls through `int $0x80`, the gate every i386 Linux kernel has
// had since 1.0, with the numbers of its first system call table. Newer
// gates (sysenter, vDSO) and newer calls (openat, exit_group) are avoided on
// purpose: a 2.0 kernel has neither.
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
    int result;
    asm volatile("int $0x80" : "=a"(result) : "0"(SYS_OPEN), "b"(path), "c"(flags), "d"(0) : "memory");
    return result;
}

// The kernel writes into the buffer, out of the compiler's sight.
int sys_read(int fd, char* buffer, unsigned count) // NOLINT(readability-non-const-parameter)
{
    int result;
    asm volatile("int $0x80" : "=a"(result) : "0"(SYS_READ), "b"(fd), "c"(buffer), "d"(count) : "memory");
    return result;
}

int sys_write(int fd, const char* buffer, unsigned count)
{
    int result;
    asm volatile("int $0x80" : "=a"(result) : "0"(SYS_WRITE), "b"(fd), "c"(buffer), "d"(count) : "memory");
    return result;
}

int sys_close(int fd)
{
    int result;
    asm volatile("int $0x80" : "=a"(result) : "0"(SYS_CLOSE), "b"(fd) : "memory");
    return result;
}

void sys_exit(int status)
{
    asm volatile("int $0x80" : : "a"(SYS_EXIT), "b"(status));
    __builtin_unreachable();
}

} // namespace nolibc
