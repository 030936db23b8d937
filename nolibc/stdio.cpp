// SPDX-License-Identifier: MIT
// The C library's names for the streams: standard output and one file open
// for reading at a time, each with a page of buffer in static storage, and
// standard error, written out at once.
#include <cstdio>

#include "format.h"
#include "stream.h"
#include "system_calls.h"

namespace {

// A page: what a /proc file hands over in one read, and more than a report
// of a few dozen lines needs, so that it leaves in a single write.
constexpr unsigned STREAM_BUFFER_SIZE = 4096;
constexpr int STANDARD_OUTPUT_FD = 1;
constexpr int STANDARD_ERROR_FD = 2;
// Standard error is written out after every fputs; a longer text leaves
// in more than one write.
constexpr unsigned ERROR_BUFFER_SIZE = 128;

char output_bytes[STREAM_BUFFER_SIZE];
char input_bytes[STREAM_BUFFER_SIZE];
char error_bytes[ERROR_BUFFER_SIZE];

nolibc::stream standard_output = nolibc::stream_on(STANDARD_OUTPUT_FD, true, output_bytes, STREAM_BUFFER_SIZE);
nolibc::stream input_file = nolibc::stream_on(-1, false, input_bytes, STREAM_BUFFER_SIZE);
nolibc::stream standard_error = nolibc::stream_on(STANDARD_ERROR_FD, true, error_bytes, ERROR_BUFFER_SIZE);

void append_to_standard_output(void* /*context*/, const char* text, unsigned length)
{
    nolibc::write_text(standard_output, text, length);
}

} // namespace

extern "C" {

FILE* const stdout = &standard_output;
FILE* const stderr = &standard_error;

// The C library's own order of parameters.
FILE* fopen(const char* path, const char* mode) // NOLINT(bugprone-easily-swappable-parameters)
{
    if (input_file.fd >= 0 || mode[0] != 'r') {
        return nullptr;
    }
    const int fd = nolibc::sys_open(path, nolibc::OPEN_READ_ONLY);
    if (fd < 0) {
        return nullptr;
    }
    input_file = nolibc::stream_on(fd, false, input_bytes, STREAM_BUFFER_SIZE);
    return &input_file;
}

int fclose(FILE* file)
{
    const bool flushed = !file->for_output || nolibc::flush_output(*file);
    const int closed = nolibc::sys_close(file->fd);
    file->fd = -1;
    return flushed && closed >= 0 ? 0 : EOF;
}

char* fgets(char* line, int size, FILE* file)
{
    return nolibc::read_line(*file, line, size);
}

int printf(const char* format, ...)
{
    const nolibc::output_sink sink = {append_to_standard_output, nullptr};
    __builtin_va_list arguments;
    __builtin_va_start(arguments, format);
    const int produced = nolibc::format(sink, format, arguments);
    __builtin_va_end(arguments);
    return produced;
}

// Standard error, as the C library's, holds nothing back.
int fputs(const char* text, FILE* file)
{
    if (!file->for_output) {
        return EOF;
    }
    unsigned length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    nolibc::write_text(*file, text, length);
    if (file == &standard_error) {
        nolibc::flush_output(*file);
    }
    return file->failed ? EOF : 0;
}

// A null stream means every stream; only standard output has anything to flush.
int fflush(FILE* file)
{
    nolibc::stream* flushed = file == nullptr ? &standard_output : file;
    if (!flushed->for_output) {
        return 0;
    }
    return nolibc::flush_output(*flushed) ? 0 : EOF;
}

int ferror(FILE* file)
{
    return file->failed ? 1 : 0;
}

} // extern "C"
