// SPDX-License-Identifier: MIT
// The line form of the POS listing: label, colon, up to eight hexadecimal
// numbers, read as the C library's unsigned hexadecimal conversion reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "pos/parse_pos_line.h"

namespace {

// Values the parser must leave alone show this pattern afterwards.
constexpr std::uint32_t UNTOUCHED = 0x5A5A5A5Au;

// The size of values is also the count the parser must return, so an empty list means a return of
// 0 and a row left alone. scanf_agrees is false for numbers beyond 32 bits, where the C standard
// does not define what the scan yields.
struct line_case {
    const char* what;
    const char* line;
    std::vector<std::uint32_t> values; // the values read, from value 0
    bool scanf_agrees;                 // the C library's scan reads the same
};

void PrintTo(const line_case& c, std::ostream* os)
{
    *os << c.what;
}

// Some results follow from where reading stops. In "a:b: 1 2" the label is "a", b reads as 0xB,
// and the second colon stops the rest. Of "adapter", "ada" is read as 0xADA before the p stops it.
// A minus negates modulo 2^32, so -ff is 0x100000000 - 0xFF = 0xFFFFFF01, but a number too large
// stays at 0xFFFFFFFF whatever its sign.
const line_case LINE_CASES[] = {
    {"kernel form", "Slot 2: da 8f 13 00 f4 00 00 00  XGA-2 Display Adapter\n",
     {0xDA, 0x8F, 0x13, 0x00, 0xF4, 0x00, 0x00, 0x00}, true},
    {"label with spaces, later colons ignored",
     "Integrated video: 01 02 03 04 05 06 07 08  name: with colon\n", {1, 2, 3, 4, 5, 6, 7, 8}, true},
    {"only the first colon ends the label", "a:b: 1 2\n", {0xB}, true},
    {"no space after the colon", "Slot 1:da 8f\n", {0xDA, 0x8F}, true},
    {"tabs and carriage return", "Slot 1:\tda\t8f\r\n", {0xDA, 0x8F}, true},
    // Each of the C locale's six white-space characters, after the colon
    // and between two numbers.
    {"space as white space", "Slot 1: da 8f\n", {0xDA, 0x8F}, true},
    {"tab as white space", "Slot 1:\tda\t8f\n", {0xDA, 0x8F}, true},
    {"line feed as white space", "Slot 1:\nda\n8f\n", {0xDA, 0x8F}, true},
    {"vertical tab as white space", "Slot 1:\vda\v8f\n", {0xDA, 0x8F}, true},
    {"form feed as white space", "Slot 1:\fda\f8f\n", {0xDA, 0x8F}, true},
    {"carriage return as white space", "Slot 1:\rda\r8f\n", {0xDA, 0x8F}, true},
    {"either case", "Slot 1: DA 8F Ab\n", {0xDA, 0x8F, 0xAB}, true},
    {"0x prefix in either case", "Slot 1: 0xda 0X8F 0x0\n", {0xDA, 0x8F, 0x0}, true},
    {"0x without digits reads as 0", "Slot 1: 0x 8f\n", {0x0, 0x8F}, true},
    {"0x before a non-digit reads as 0, then stops", "Slot 1: 0xg 8f\n", {0x0}, true},
    {"signs, minus negating modulo 2^32", "Slot 1: +da -1 -ff -0 -0x10\n",
     {0xDA, 0xFFFFFFFF, 0xFFFFFF01, 0x0, 0xFFFFFFF0}, true},
    {"a sign without digits stops", "Slot 1: 12 - 5\n", {0x12}, true},
    {"leading zeros do not overflow", "Slot 1: 00000000000000da\n", {0xDA}, true},
    {"largest 32-bit values", "Slot 1: ffffffff -ffffffff\n", {0xFFFFFFFF, 0x1}, true},
    {"three values", "Slot 1: da 8f 13\n", {0xDA, 0x8F, 0x13}, true},
    {"a name after a short line is read while it looks hexadecimal", "Slot 1: da 8f 13  adapter\n",
     {0xDA, 0x8F, 0x13, 0xADA}, true},
    {"nine numbers, the ninth ignored", "Slot 1: 1 2 3 4 5 6 7 8 9\n", {1, 2, 3, 4, 5, 6, 7, 8}, true},
    {"no colon", "no colon da 8f 13 00 f4 00 00 00\n", {}, true},
    {"leading colon", ": da 8f 13 00 f4 00 00 00\n", {}, true},
    {"label only", "Slot 4:\n", {}, true},
    {"line feed alone", "\n", {}, true},
    {"empty", "", {}, true},
    {"too large for 32 bits saturates", "Slot 1: 1000000da 8f\n", {0xFFFFFFFF, 0x8F}, false},
    {"too large with prefix", "Slot 1: 0x100000000\n", {0xFFFFFFFF}, false},
    {"too large and negative saturates too", "Slot 1: -100000000 -123456789abcdef0123\n",
     {0xFFFFFFFF, 0xFFFFFFFF}, false},
};

// Zero would not do as the filler, as it is also a value that lines supply: a wrongly stored 0
// would go unseen.
pos_row untouched_row()
{
    pos_row row;
    std::fill(std::begin(row.value), std::end(row.value), UNTOUCHED);
    return row;
}

class ParsePosLine : public ::testing::TestWithParam<line_case> {};

TEST_P(ParsePosLine, ReadsTheValuesThatTheLineSupplies)
{
    const line_case& c = GetParam();
    pos_row row = untouched_row();

    const int count = parse_pos_line(c.line, row);

    // This must end the test on a mismatch, because count decides below which elements of c.values
    // are read, and a larger count would run past their end.
    ASSERT_EQ(count, static_cast<int>(c.values.size()));
    for (int i = 0; i < POS_VALUES_PER_ROW; ++i) {
        // For the line with three values, values 3 to 7 must still hold the pattern.
        const std::uint32_t expected = i < count ? c.values[i] : UNTOUCHED;
        EXPECT_EQ(row.value[i], expected) << "value " << i;
    }

    // Where 32 bits hold every number, the C library's own scan of the
    // listing's pattern is the reference.
    if (c.scanf_agrees) {
        unsigned int v[POS_VALUES_PER_ROW];
        // The same filler as in the row, so that all eight values can be compared, including those
        // that neither reader stored.
        std::fill(std::begin(v), std::end(v), UNTOUCHED);
        // The star drops the label from the count, and the label needs at least one character, so
        // a leading colon reads nothing. A space in the pattern matches any run of white space,
        // even none.
        const int scanned = std::sscanf(c.line, "%*[^:]: %x %x %x %x %x %x %x %x ", &v[0], &v[1],
                                        &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
        // The scan returns EOF, a negative number, when the input ends before the first number, as
        // for an empty line or a label only. The parser returns 0 there.
        EXPECT_EQ(count, std::max(scanned, 0)) << "the library's scan";
        for (int i = 0; i < POS_VALUES_PER_ROW; ++i) {
            EXPECT_EQ(row.value[i], v[i]) << "value " << i << " by the library's scan";
        }
    }
}

// Makes one test of each entry, so a failing line does not keep the others from being checked.
INSTANTIATE_TEST_SUITE_P(LineForms, ParsePosLine, ::testing::ValuesIn(LINE_CASES));

} // namespace
