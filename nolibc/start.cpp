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
// assembly. First of all it clears the direction flag. Today's kernels set
// the flags to IF alone at exec, which clears it, but the i386 kernels of the
// machines' own years leave the flags as the caller of execve had them: the
// start_thread of 2.0 to 2.4 sets the segment registers, eip and esp, and
// leaves the flags alone. The compiler's code and the layer's rep movs, rep
// stos and repe cmps count on the flag being clear, as the i386 ABI promises
// at every call. Then it clears the frame pointer to mark the outermost
// frame, and calls main with the count of the arguments and their vector,
// which the kernel left on the stack, with the stack aligned as the ABI asks
// at a call; what main returns goes to nolibc_exit.
asm(".text\n"
    ".globl _start\n"
    ".type _start, @function\n"
    "_start:\n"
    "    cld\n"
    "    xorl %ebp, %ebp\n"
    "    movl (%esp), %eax\n"
    "    leal 4(%esp), %edx\n"
    "    andl $-16, %esp\n"
    "    subl $8, %esp\n"
    "    pushl %edx\n"
    "    pushl %eax\n"
    "    call main\n"
    "    subl $12, %esp\n"
    "    pushl %eax\n"
    "    call nolibc_exit\n");
