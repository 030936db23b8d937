// SPDX-License-Identifier: MIT
// Line reads with the C library's fgets results, whatever size of pieces the
// kernel hands the file over in: a pipe may give one byte at a time, a /proc
// file a page. One read of the buffer's size is asked for at a time, and
// nothing is read before a line needs it.
#include "stream.h"

#include "system_calls.h"

namespace nolibc {

namespace {

enum class refill_result { filled, ended, failed };

// Reads the next piece of the file into the empty buffer.
refill_result refill(stream& input)
{
    if (input.at_end) {
        return refill_result::ended;
    }
    const int got = sys_read(input.fd, input.bytes, input.capacity);
    if (got < 0) {
        input.failed = true;
        return refill_result::failed;
    }
    if (got == 0) {
        input.at_end = true;
        return refill_result::ended;
    }
    input.start = 0;
    input.end = static_cast<unsigned>(got);
    return refill_result::filled;
}

// Moves bytes from the buffer to `line` up to and including a line feed, but
// no more than `room`; tells whether a line feed ended them. Works in locals:
// to the compiler the line's bytes could otherwise alias the stream's fields.
unsigned take_up_to_line_feed(stream& input, char* line, unsigned room, bool* line_ended)
{
    const char* from = input.bytes + input.start;
    const unsigned available = input.end - input.start;
    const unsigned limit = available < room ? available : room;
    unsigned taken = 0;
    while (taken < limit) {
        const char c = from[taken];
        line[taken++] = c;
        if (c == '\n') {
            *line_ended = true;
            break;
        }
    }
    input.start += taken;
    return taken;
}

} // namespace

char* read_line(stream& input, char* line, int size)
{
    if (size <= 0) {
        return nullptr;
    }
    // As fgets does: a buffer of one byte gets the empty string without a read.
    const unsigned wanted = static_cast<unsigned>(size) - 1;
    unsigned count = 0;
    bool line_ended = false;
    while (count < wanted && !line_ended) {
        if (input.start == input.end) {
            const refill_result refilled = refill(input);
            if (refilled == refill_result::failed) {
                return nullptr;
            }
            if (refilled == refill_result::ended) {
                if (count == 0) {
                    return nullptr;
                }
                break;
            }
        }
        count += take_up_to_line_feed(input, line + count, wanted - count, &line_ended);
    }
    line[count] = '\0';
    return line;
}

} // namespace nolibc
