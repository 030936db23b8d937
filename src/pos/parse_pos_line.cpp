// SPDX-License-Identifier: MIT
// The listing's line form, "label: v0 v1 v2 v3 v4 v5 v6 v7  name", read the
// way the C library's "%*[^:]: %x %x ..." scan reads it, except that a number
// too large for 32 bits saturates instead of keeping its low bits: a stray
// "1000000da" must not pass for the ID byte 0xDA.
#include "pos/parse_pos_line.h"

#include <cstdint>

namespace {

// White space as the C locale knows it; the program never changes locale.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr std::uint32_t SATURATED = 0xFFFFFFFFU;

// Reads one number at `*cursor` as an unsigned hexadecimal conversion does:
// leading white space, an optional sign, an optional 0x prefix, then digits
// in either case. A minus sign negates modulo 2^32; a magnitude that does not
// fit in 32 bits gives SATURATED whatever the sign. On success stores the
// number, moves `*cursor` past it and returns true; otherwise returns false.
bool read_hex_number(const char** cursor, std::uint32_t* number)
{
    const char* p = *cursor;
    while (is_space(*p)) {
        ++p;
    }

    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }

    // A leading 0 is a digit in its own right, so "0x" with nothing after it
    // still reads as 0, its x consumed.
    bool have_digit = false;
    if (*p == '0') {
        have_digit = true;
        ++p;
        if (*p == 'x' || *p == 'X') {
            ++p;
        }
    }

    std::uint32_t magnitude = 0;
    bool too_large = false;
    for (int digit = hex_digit_value(*p); digit >= 0; digit = hex_digit_value(*++p)) {
        have_digit = true;
        if (magnitude > (SATURATED >> 4)) {
            too_large = true;
        }
        magnitude = (magnitude << 4) | static_cast<std::uint32_t>(digit);
    }
    if (!have_digit) {
        return false;
    }

    if (too_large) {
        *number = SATURATED;
    } else {
        *number = negative ? 0U - magnitude : magnitude;
    }
    *cursor = p;
    return true;
}

} // namespace

int parse_pos_line(const char* line, pos_row& row)
{
    // The label: one or more characters up to the first colon.
    const char* p = line;
    while (*p != '\0' && *p != ':') {
        ++p;
    }
    if (p == line || *p != ':') {
        return 0;
    }
    ++p;

    int values_read = 0;
    while (values_read < POS_VALUES_PER_ROW && read_hex_number(&p, &row.value[values_read])) {
        ++values_read;
    }
    return values_read;
}
