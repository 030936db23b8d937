// SPDX-License-Identifier: MIT
// Buffered writing: the whole of a short report leaves in one write call.
#include "stream.h"

#include "system_calls.h"

namespace nolibc {

bool flush_output(stream& output)
{
    unsigned written = 0;
    while (written < output.end) {
        const int wrote = sys_write(output.fd, output.bytes + written, output.end - written);
        // A write that takes nothing would take nothing again: it fails too.
        if (wrote <= 0) {
            output.failed = true;
            output.end = 0;
            return false;
        }
        written += static_cast<unsigned>(wrote);
    }
    output.end = 0;
    return true;
}

void write_text(stream& output, const char* text, unsigned length)
{
    while (length > 0) {
        if (output.end == output.capacity) {
            flush_output(output);
        }
        unsigned room = output.capacity - output.end;
        if (room > length) {
            room = length;
        }
        __builtin_memcpy(output.bytes + output.end, text, room);
        output.end += room;
        text += room;
        length -= room;
    }
}

} // namespace nolibc
