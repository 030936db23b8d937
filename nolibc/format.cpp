// SPDX-License-Identifier: MIT
// The conversions of printf that a report of names, counts and addresses
// uses: %s for a text, %d for a signed decimal, %x for lower-case hex, and
// %% for a percent sign.
#include "format.h"

namespace nolibc {

namespace {

// Digits are made from the right into a buffer of this many bytes: enough
// for 32 bits in decimal with a sign, or in hexadecimal.
constexpr unsigned DIGITS_BUFFER_SIZE = 12;

unsigned text_length(const char* text)
{
    unsigned length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

// Writes `value` in `base` (10 or 16) before `end`; returns the first digit.
char* digits_before(char* end, unsigned value, unsigned base)
{
    do {
        *--end = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    return end;
}

} // namespace

// On the 80386 the argument list is a plain pointer, moved along by va_arg.
int format(const output_sink& sink, const char* format,
           __builtin_va_list arguments) // NOLINT(readability-non-const-parameter)
{
    unsigned produced = 0;
    const char* cursor = format;
    while (*cursor != '\0') {
        // Plain text up to the next conversion goes out in one piece.
        const char* plain = cursor;
        while (*cursor != '\0' && *cursor != '%') {
            ++cursor;
        }
        if (cursor != plain) {
            sink.append(sink.context, plain, static_cast<unsigned>(cursor - plain));
            produced += static_cast<unsigned>(cursor - plain);
        }
        if (*cursor == '\0') {
            break;
        }

        char digits[DIGITS_BUFFER_SIZE];
        char* const digits_end = digits + DIGITS_BUFFER_SIZE;
        const char* piece = cursor;
        unsigned length = 0;
        switch (cursor[1]) {
        case 's':
            piece = __builtin_va_arg(arguments, const char*);
            length = text_length(piece);
            cursor += 2;
            break;
        case 'd': {
            const int value = __builtin_va_arg(arguments, int);
            // The magnitude of the most negative int exists only unsigned.
            const unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
            char* first = digits_before(digits_end, magnitude, 10);
            if (value < 0) {
                *--first = '-';
            }
            piece = first;
            length = static_cast<unsigned>(digits_end - first);
            cursor += 2;
            break;
        }
        case 'x':
            piece = digits_before(digits_end, __builtin_va_arg(arguments, unsigned), 16);
            length = static_cast<unsigned>(digits_end - piece);
            cursor += 2;
            break;
        case '%':
            piece = cursor + 1;
            length = 1;
            cursor += 2;
            break;
        case '\0':
            length = 1;
            cursor += 1;
            break;
        default:
            length = 2;
            cursor += 2;
            break;
        }
        sink.append(sink.context, piece, length);
        produced += length;
    }
    return static_cast<int>(produced);
}

} // namespace nolibc
