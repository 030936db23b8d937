// SPDX-License-Identifier: MIT
// printf's formatting, for the conversions %s, %d and %x, and %% for one
// percent sign: no flags, width, precision or length modifier. Any other
// conversion is passed through as it stands, its % included.
#ifndef NOLIBC_FORMAT_H
#define NOLIBC_FORMAT_H

namespace nolibc {

// Where formatted text goes, a piece at a time.
struct output_sink {
    void (*append)(void* context, const char* text, unsigned length);
    void* context;
};

// Formats `format` with `arguments` into `sink`; returns the number of
// characters produced.
int format(const output_sink& sink, const char* format, __builtin_va_list arguments);

} // namespace nolibc

#endif
