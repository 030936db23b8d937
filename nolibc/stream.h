// SPDX-License-Identifier: MIT
// A file open for reading or for writing, with the buffer that stands
// between the program and the kernel, as the C library's FILE does.
#ifndef NOLIBC_STREAM_H
#define NOLIBC_STREAM_H

namespace nolibc {

struct stream {
    int fd;            // -1 when not open
    bool for_output;   // written to, not read from
    char* bytes;       // the buffer, `capacity` bytes
    unsigned capacity;
    unsigned start;    // reading: the first byte not yet handed out
    unsigned end;      // reading: the end of what was read; writing: of what is pending
    bool at_end;       // reading: the file has ended, and stays ended
    bool failed;       // a read or a write has failed
};

// A stream on `fd` that has read or written nothing yet, with the buffer
// `bytes` of `capacity` bytes. A constant expression, so that a stream in
// static storage needs no constructor run at start-up.
constexpr stream stream_on(int fd, bool for_output, char* bytes, unsigned capacity)
{
    return stream{fd, for_output, bytes, capacity, 0, 0, false, false};
}

// fgets: reads into `line` up to and including a line feed, but no more
// than size - 1 bytes, and ends it with a NUL. Returns nullptr when the
// file had ended before a byte was read, or when a read failed during this
// call (then `failed` is set); `line` keeps what was copied before that.
char* read_line(stream& input, char* line, int size);

// Buffers `length` bytes of `text`, writing out the buffer whenever it fills.
void write_text(stream& output, const char* text, unsigned length);

// Writes out what is pending, continuing after short writes. A failed write
// sets `failed` and drops what was pending. Returns false when it failed.
bool flush_output(stream& output);

} // namespace nolibc

#endif
