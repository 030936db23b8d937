// SPDX-License-Identifier: MIT
// The five Linux system calls the layer is built on. Each returns what the
// kernel returns: a negative number is a failure (the negated error code).
#ifndef NOLIBC_SYSTEM_CALLS_H
#define NOLIBC_SYSTEM_CALLS_H

namespace nolibc {

constexpr int OPEN_READ_ONLY = 0;

int sys_open(const char* path, int flags);
int sys_read(int fd, char* buffer, unsigned count);
int sys_write(int fd, const char* buffer, unsigned count);
int sys_close(int fd);
[[noreturn]] void sys_exit(int status);

} // namespace nolibc

#endif
