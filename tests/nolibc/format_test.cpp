// SPDX-License-Identifier: MIT
// The layer's printf conversions %s, %d, %x and %% give what the C
// library's snprintf gives, on edge values and on random ones.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "format.h"

namespace {

// One formatter's outcome: the characters it produced and the count it returned. Equality needs
// both, so right text with a wrong return value still fails a test.
struct formatted_text {
    std::string text;
    int count;

    bool operator==(const formatted_text& other) const { return text == other.text && count == other.count; }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails; the nested
// PrintToString quotes and escapes the text, so line feeds and tabs show up in the message.
void PrintTo(const formatted_text& f, std::ostream* os)
{
    *os << f.count << " " << ::testing::PrintToString(f.text);
}

// The sink's callback: `context` must point to a std::string. It appends, so output that arrives
// in several pieces adds up in order, and it goes by `length` rather than by a terminating NUL.
void append_to_string(void* context, const char* text, unsigned length)
{
    static_cast<std::string*>(context)->append(text, length);
}

formatted_text by_layer(const char* format, ...)
{
    formatted_text result{};
    // The sink holds the address of `result.text`, so the text is already in place when format
    // returns and only the count is left to store.
    const nolibc::output_sink sink = {append_to_string, &result.text};
    va_list arguments;
    va_start(arguments, format);
    result.count = nolibc::format(sink, format, arguments);
    va_end(arguments);
    return result;
}

formatted_text by_library(const char* format, ...)
{
    // vsnprintf returns the full length even when it has to cut the output, so `count` is a valid
    // length for this buffer only while the output and its NUL fit. The longest text here has
    // 10000 characters; a longer test needs a bigger buffer.
    std::vector<char> buffer(16384);
    va_list arguments;
    va_start(arguments, format);
    const int count = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    return {std::string(buffer.data(), static_cast<size_t>(count)), count};
}

// INT_MIN has no positive counterpart in an int, so a conversion that simply negates would
// overflow on it; INT_MIN + 1 is the lowest value that can be negated.
const int DECIMAL_EDGES[] = {0, 1, -1, 2, 9, 10, -10, 17, 18, 99, 100, 12345, -98765, INT_MAX, INT_MIN, INT_MIN + 1};
// Neighbours on both sides of a change: 9 and 0xa from digit to letter, 0xff and 0x100 in length,
// 0x7fffffff and 0x80000000 in the top bit. 0x2110, 0xc3c80 and 0xf4400000 are the addresses
// decoded for instance 1 with ROM window 1 and 0xf4 in register 4.
const unsigned HEX_EDGES[] = {0, 1, 9, 0xa, 0xf, 0x10, 0xff, 0x100, 0x2110, 0xc3c80, 0xf4400000,
                              0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff, UINT_MAX};
// The entry with %d and %s inside must come out unchanged: an argument's text is copied, not read
// as a format.
const char* const TEXT_EDGES[] = {"", "a", "---", "tarvelo", "/proc/mca/pos", "alpha1[ZT]",
                                  "Dec 18 2026", "with %d and %s inside", "tab\tand\nline feed"};

TEST(LayerFormat, DecimalEdgesAreThoseOfSnprintf)
{
    for (const int value : DECIMAL_EDGES) {
        EXPECT_EQ(by_layer("%d", value), by_library("%d", value)) << value;
        EXPECT_EQ(by_layer("    Slot #      %d\n", value), by_library("    Slot #      %d\n", value)) << value;
    }
}

TEST(LayerFormat, HexadecimalEdgesAreThoseOfSnprintf)
{
    for (const unsigned value : HEX_EDGES) {
        EXPECT_EQ(by_layer("%x", value), by_library("%x", value)) << value;
        EXPECT_EQ(by_layer("    MEMbase     0x%x\n", value), by_library("    MEMbase     0x%x\n", value)) << value;
    }
}

TEST(LayerFormat, TextEdgesAreThoseOfSnprintf)
{
    const std::string long_text(10000, 'x');
    EXPECT_EQ(by_layer("%s", long_text.c_str()), by_library("%s", long_text.c_str()));
    for (const char* text : TEXT_EDGES) {
        EXPECT_EQ(by_layer("%s", text), by_library("%s", text)) << text;
        EXPECT_EQ(by_layer("[%s|%s]", text, text), by_library("[%s|%s]", text, text)) << text;
    }
    EXPECT_EQ(by_layer(""), by_library("%s", ""));
    EXPECT_EQ(by_layer("no conversion at all\n"), by_library("%s", "no conversion at all\n"));
}

// One percent sign for each %%, alone, doubled, and beside the other
// conversions, before and after them.
TEST(LayerFormat, PercentSignsAreThoseOfSnprintf)
{
    EXPECT_EQ(by_layer("%%"), by_library("%%"));
    EXPECT_EQ(by_layer("%%%%"), by_library("%%%%"));
    EXPECT_EQ(by_layer("100%% of %s", "tarvelo"), by_library("100%% of %s", "tarvelo"));
    EXPECT_EQ(by_layer("%%s %%d %%x"), by_library("%%s %%d %%x"));
    // Expected is "-42%c3c80%" with a count of 10: %% takes no argument, so %x must still get the
    // second one.
    EXPECT_EQ(by_layer("%d%%%x%%", -42, 0xc3c80U), by_library("%d%%%x%%", -42, 0xc3c80U));
    EXPECT_EQ(by_layer("%%%s%%", "---"), by_library("%%%s%%", "---"));
}

std::string random_text(std::mt19937& random, size_t max_length)
{
    std::string text(std::uniform_int_distribution<size_t>(0, max_length)(random), ' ');
    for (char& c : text) {
        // Printable characters, line feeds and tabs; never a NUL or a %.
        do {
            // A % would start a conversion without a matching argument, since this text also
            // becomes part of a format. Of the control characters from 8 up, only tab and line
            // feed pass.
            c = static_cast<char>(std::uniform_int_distribution<int>(8, 126)(random));
        } while (c == '%' || (c < ' ' && c != '\n' && c != '\t'));
    }
    return text;
}

// Random arguments in a format of all four conversions between random text.
TEST(LayerFormat, RandomArgumentsAreThoseOfSnprintf)
{
    std::mt19937 random(19870402);
    for (int round = 0; round < 20000; ++round) {
        // The cast keeps all 32 bits, so values from 0x80000000 up become negative numbers:
        // 3000000000 turns into -1294967296.
        const auto decimal = static_cast<int>(random());
        const auto hexadecimal = static_cast<unsigned>(random());
        const std::string text = random_text(random, 40);
        const std::string format = random_text(random, 10) + "%d" + random_text(random, 10) + "%x" +
                                   random_text(random, 10) + "%%" + random_text(random, 10) + "%s" +
                                   random_text(random, 10);
        // The arguments must follow the order of %d, %x and %s in the format built above. ASSERT
        // ends the test at the first mismatch, so one fault does not report thousands of rounds.
        ASSERT_EQ(by_layer(format.c_str(), decimal, hexadecimal, text.c_str()),
                  by_library(format.c_str(), decimal, hexadecimal, text.c_str()))
            << "format " << ::testing::PrintToString(format) << " with " << decimal << ", "
            << hexadecimal << ", " << ::testing::PrintToString(text);
    }
}

} // namespace
