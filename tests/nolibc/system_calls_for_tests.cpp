// SPDX-License-Identifier: MIT
// nolibc's system calls on a hosted machine, for the layer's tests.
#include "system_calls_for_tests.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "system_calls.h"

namespace {

// These four last as long as the process, so a setting stays in force from one test to the next
// until it is changed.
unsigned write_limit = 0;
unsigned write_calls = 0;
unsigned reads_fail_after = 0;
unsigned bytes_read = 0;

// The kernel's convention: a failure is the negated error code.
int kernel_result(long result)
{
    return result < 0 ? -errno : static_cast<int>(result);
}

} // namespace

void limit_each_write_to(unsigned bytes)
{
    write_limit = bytes;
}

void fail_reads_after(unsigned bytes)
{
    reads_fail_after = bytes;
    // Bytes read before this call do not count towards the new limit.
    bytes_read = 0;
}

unsigned write_calls_made()
{
    return write_calls;
}

namespace nolibc {

int sys_open(const char* path, int flags)
{
    return kernel_result(open(path, flags));
}

int sys_read(int fd, char* buffer, unsigned count)
{
    // With a limit of 100 and reads of 64, the first read may take 64 bytes, the second is cut to
    // 36, and the third fails with EIO.
    if (reads_fail_after != 0) {
        if (bytes_read >= reads_fail_after) {
            return -EIO;
        }
        if (count > reads_fail_after - bytes_read) {
            count = reads_fail_after - bytes_read;
        }
    }
    const int result = kernel_result(read(fd, buffer, count));
    bytes_read += result > 0 ? static_cast<unsigned>(result) : 0;
    return result;
}

int sys_write(int fd, const char* buffer, unsigned count)
{
    // Counts attempts, so a failed write and each continuation of a short one add 1.
    ++write_calls;
    if (write_limit != 0 && count > write_limit) {
        count = write_limit;
    }
    return kernel_result(write(fd, buffer, count));
}

int sys_close(int fd)
{
    return kernel_result(close(fd));
}

void sys_exit(int status)
{
    // Ends the process without running exit handlers or flushing stdio's buffers.
    std::_Exit(status);
}

} // namespace nolibc
