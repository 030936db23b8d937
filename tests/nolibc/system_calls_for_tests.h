// SPDX-License-Identifier: MIT
// The layer's system calls for its tests in a hosted process: the same calls
// through the C library, with a count of the writes, a way to make the
// kernel's writes short, as a pipe or a socket may make them, and one to make
// a read fail, as a disk or a /proc handler may.
#ifndef TARVELO_TESTS_NOLIBC_SYSTEM_CALLS_FOR_TESTS_H
#define TARVELO_TESTS_NOLIBC_SYSTEM_CALLS_FOR_TESTS_H

// From now on each write takes at most `bytes` bytes (0: no limit).
void limit_each_write_to(unsigned bytes);

// From now on reads fail with EIO once `bytes` bytes have been read (0: never).
void fail_reads_after(unsigned bytes);

// The number of write calls made so far.
unsigned write_calls_made();

#endif
