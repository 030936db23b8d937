// SPDX-License-Identifier: MIT
// The program for the 80386 and the hosted program, given the same listing,
// print the same report and end with the same status: tarvelo-saved-listing
// of each kind, which prints tarvelo's report of the listing that it is
// given. The listings are
// generated from a fixed seed: kernel-form listings with and without XGA
// adapters, random bytes, over-long lines, NUL bytes, odd number forms and
// listings longer than the 17 lines that are read.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "run_program.h"

namespace {

constexpr int LISTINGS = 400;

class listing_maker {
public:
    explicit listing_maker(unsigned seed) : random_(seed) {}

    std::string make(int kind)
    {
        switch (kind % 5) {
        case 0:
            return kernel_listing(pick(0, 12), 0);
        case 1:
            return kernel_listing(pick(16, 40), 0);
        case 2:
            return kernel_listing(pick(1, 10), pick(60, 300));
        case 3:
            return odd_numbers_listing(pick(1, 20));
        default:
            return random_bytes(pick(0, 2500));
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string hex_byte()
    {
        static const char digits[] = "0123456789abcdef";
        return {digits[pick(0, 15)], digits[pick(0, 15)]};
    }

    // Lines as the kernel writes them; about a third carry an XGA ID. A
    // long name makes the line over-long, to be read in several pieces.
    std::string kernel_listing(int lines, int name_length)
    {
        std::string text;
        for (int line = 1; line <= lines; ++line) {
            text += "Slot " + std::to_string(pick(1, 9)) + ":";
            const bool xga = pick(0, 2) == 0;
            for (int value = 0; value < 8; ++value) {
                text += " ";
                if (xga && value == 0) {
                    text += std::string("d") + "89ab"[pick(0, 3)];
                } else if (xga && value == 1) {
                    text += "8f";
                } else {
                    text += hex_byte();
                }
            }
            text += "  ";
            text += name_length > 0 ? std::string(static_cast<size_t>(pick(0, name_length)), 'n') : "Adapter";
            text += "\n";
        }
        if (pick(0, 3) == 0 && !text.empty()) {
            text.pop_back(); // no final line feed
        }
        return text;
    }

    // Numbers in every form the parser takes, and some it stops at.
    std::string odd_numbers_listing(int lines)
    {
        static const char* const forms[] = {"DA", "0xda", "0XDB", "+8f", "-1", "-0x26", "1000000da",
                                            "0x", "ffffffff", "g1", "-", "\t8f", "\r", "8F", ":"};
        std::string text;
        for (int line = 0; line < lines; ++line) {
            text += pick(0, 5) == 0 ? "" : "Video";
            text += pick(0, 5) == 0 ? "" : ":";
            for (int value = pick(0, 10); value > 0; --value) {
                text += pick(0, 3) == 0 ? forms[pick(0, 14)] : (value % 2 == 0 ? "8f" : "d9");
                text += " ";
            }
            text += "\n";
        }
        return text;
    }

    // Bytes of every value, rich in what the format gives meaning to.
    std::string random_bytes(int length)
    {
        static const char meaningful[] = "\n:  0123456789abcdefx8fd\0";
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += pick(0, 1) == 0 ? meaningful[pick(0, sizeof meaningful - 1)] : static_cast<char>(pick(0, 255));
        }
        return text;
    }

    std::mt19937 random_;
};

TEST(Differential, TheProgramForThe80386PrintsWhatTheHostedOnePrints)
{
    listing_maker maker(3090);
    for (int i = 0; i < LISTINGS; ++i) {
        const std::string listing = maker.make(i);
        const run_result i386 = run_program(TARVELO_LOOK, listing, output_target::file, LOOK_ARGUMENTS);
        const run_result hosted = run_program(TARVELO_HOSTED_LOOK, listing, output_target::file, LOOK_ARGUMENTS);
        ASSERT_EQ(with_stamps_replaced(i386.out, LOOK_SOURCE), with_stamps_replaced(hosted.out, LOOK_SOURCE))
            << "listing " << i << ": " << ::testing::PrintToString(listing);
        ASSERT_EQ(i386.status, hosted.status) << "listing " << i << ": " << ::testing::PrintToString(listing);
        ASSERT_EQ(i386.err, "");
    }
}

} // namespace
