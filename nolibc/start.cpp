// SPDX-License-Identifier: MIT
// The program's entry point: the kernel starts it at _start with no C
// library to set anything up, so this calls main and then ends the process
// as exit does, after writing out what standard output still holds.
#include <cstdio>

#include "system_calls.h"

extern "C" [[noreturn]] void nolibc_exit(int status)
{
    std::fflush(stdout);
    nolibc::sys_exit(status);
}

// main may not be called from C++ itself, so the entry point is written in
// assembly: clear the frame pointer to mark the outermost frame, align the
// stack as the i386 ABI asks at a call, call main with no arguments (the
// program takes none) and pass what it returns to nolibc_exit.
asm(".text\n"
    ".globl _start\n"
    ".type _start, @function\n"
    "_start:\n"
    "    xorl %ebp, %ebp\n"
    "    andl $-16, %esp\n"
    "    call main\n"
    "    subl $12, %esp\n"
    "    pushl %eax\n"
    "    call nolibc_exit\n");
