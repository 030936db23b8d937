// SPDX-License-Identifier: MIT
// Reading the listing: one row per read from row 1, the 80-byte reads that
// split over-long lines, the cap at 17 rows and its mark in the result, and
// the file that cannot be opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pos/read_pos_table.h"

namespace {

using values = std::array<std::uint32_t, POS_VALUES_PER_ROW>;

const values NO_VALUES = {0, 0, 0, 0, 0, 0, 0, 0};
const values EMPTY_SLOT = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const values XGA2_IN_SLOT_2 = {0xDA, 0x8F, 0x13, 0x00, 0xF4, 0x00, 0x00, 0x00};
const values XGA1_LONG_NAME = {0xDB, 0x8F, 0xCD, 0x00, 0x01, 0x00, 0x00, 0x00};

std::string listing(const char* name)
{
    return std::string(TARVELO_TEST_LISTINGS_DIR) + "/" + name;
}

values row_values(const pos_read_result& result, int row_number)
{
    values v{};
    for (int i = 0; i < POS_VALUES_PER_ROW; ++i) {
        v[i] = result.table.row[row_number].value[i];
    }
    return v;
}

pos_read_result read_listing(const std::string& path)
{
    return read_pos_table(path.c_str());
}

TEST(ReadPosTable, MissingFileIsReportedAsNotOpened)
{
    const pos_read_result result = read_listing(listing("no-such-listing.pos"));
    EXPECT_FALSE(result.opened);
}

TEST(ReadPosTable, EmptyFileFillsNoRow)
{
    const pos_read_result result = read_listing(listing("empty.pos"));
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.row_count, 0);
    EXPECT_FALSE(result.cap_reached);
}

TEST(ReadPosTable, EachLineFillsTheRowOfItsNumberAndRowZeroStaysUnused)
{
    const pos_read_result result = read_listing(listing("one-xga2-in-slot-2.pos"));
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.row_count, 3);
    EXPECT_FALSE(result.cap_reached);
    EXPECT_EQ(row_values(result, 0), NO_VALUES);
    EXPECT_EQ(row_values(result, 1), EMPTY_SLOT);
    EXPECT_EQ(row_values(result, 2), XGA2_IN_SLOT_2);
    EXPECT_EQ(row_values(result, 3), EMPTY_SLOT);
}

TEST(ReadPosTable, LastLineWithoutLineFeedStillCounts)
{
    const pos_read_result result = read_listing(listing("no-final-newline.pos"));
    EXPECT_EQ(result.row_count, 2);
    EXPECT_EQ(row_values(result, 2), XGA2_IN_SLOT_2);
}

TEST(ReadPosTable, LinesThatSupplyFewValuesStillTakeTheirRows)
{
    const pos_read_result result = read_listing(listing("odd-lines.pos"));
    EXPECT_EQ(result.row_count, 5);
    EXPECT_EQ(row_values(result, 1), (values{0xDA, 0x8F, 0x13, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_values(result, 2), NO_VALUES) << "no colon";
    EXPECT_EQ(row_values(result, 3), NO_VALUES) << "leading colon";
    EXPECT_EQ(row_values(result, 4), NO_VALUES) << "label only";
    EXPECT_EQ(row_values(result, 5), (values{0xD8, 0x8F, 0xFF, 0, 0xFF, 0, 0, 0}));
}

struct split_case {
    const char* listing_name;
    int row_count;
    std::array<values, 3> rows; // rows 1 to 3
};

void PrintTo(const split_case& c, std::ostream* os)
{
    *os << c.listing_name;
}

// A read holds 79 characters: a line of 79 leaves its line feed to a read
// of its own, and every later line moves one row down.
const split_case SPLIT_CASES[] = {
    {"line-of-78-characters.pos", 2, {XGA1_LONG_NAME, XGA2_IN_SLOT_2, NO_VALUES}},
    {"line-of-79-characters.pos", 3, {XGA1_LONG_NAME, NO_VALUES, XGA2_IN_SLOT_2}},
    {"long-line-split-into-pieces.pos", 2, {EMPTY_SLOT, XGA2_IN_SLOT_2, NO_VALUES}},
};

class ReadPosTableSplit : public ::testing::TestWithParam<split_case> {};

TEST_P(ReadPosTableSplit, EachReadOfAnOverLongLineFillsARowOfItsOwn)
{
    const split_case& c = GetParam();
    const pos_read_result result = read_listing(listing(c.listing_name));
    EXPECT_EQ(result.row_count, c.row_count);
    for (int row_number = 1; row_number <= 3; ++row_number) {
        EXPECT_EQ(row_values(result, row_number), c.rows[row_number - 1]) << "row " << row_number;
    }
}

INSTANTIATE_TEST_SUITE_P(OverLongLines, ReadPosTableSplit, ::testing::ValuesIn(SPLIT_CASES));

struct cap_case {
    const char* listing_name;
    bool cap_reached;
    values row_17;
};

void PrintTo(const cap_case& c, std::ostream* os)
{
    *os << c.listing_name;
}

const cap_case CAP_CASES[] = {
    {"17-lines.pos", false, XGA1_LONG_NAME},
    {"18-lines.pos", true, XGA1_LONG_NAME},
    {"40-lines.pos", true, EMPTY_SLOT},
};

class ReadPosTableCap : public ::testing::TestWithParam<cap_case> {};

TEST_P(ReadPosTableCap, KeepsSeventeenRowsAndMarksTheCapWhenAnEighteenthLineArrives)
{
    const cap_case& c = GetParam();
    const pos_read_result result = read_listing(listing(c.listing_name));
    EXPECT_EQ(result.row_count, 17);
    EXPECT_EQ(row_values(result, 1), EMPTY_SLOT);
    EXPECT_EQ(row_values(result, 17), c.row_17);
    EXPECT_EQ(result.cap_reached, c.cap_reached);
}

INSTANTIATE_TEST_SUITE_P(LineCap, ReadPosTableCap, ::testing::ValuesIn(CAP_CASES));

// A listing that never ends costs no more than one of 18 lines: nothing past
// the cap is read. Each read of /dev/zero is 79 NUL bytes, an empty string.
TEST(ReadPosTable, EndlessListingIsReadOnlyUpToTheCap)
{
    const pos_read_result result = read_listing("/dev/zero");
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.row_count, 17);
    EXPECT_EQ(row_values(result, 17), NO_VALUES);
    EXPECT_TRUE(result.cap_reached);
}

// A read is a C string: a NUL byte ends what is parsed of it, but not the
// read, which still runs to its line feed.
TEST(ReadPosTable, NothingAfterANulByteOfAReadIsParsed)
{
    // A name of its own, so that suites running at once do not collide.
    std::string path = ::testing::TempDir() + "tarvelo-nul-listing-XXXXXX";
    const int fd = mkstemp(&path[0]);
    ASSERT_GE(fd, 0);
    const char bytes[] = "Slot 1: da\0 8f 13 00 f4 00 00 00\nSlot 2: da 8f 13 00 f4 00 00 00  XGA-2\n";
    ASSERT_EQ(write(fd, bytes, sizeof bytes - 1), static_cast<ssize_t>(sizeof bytes - 1));
    close(fd);

    const pos_read_result result = read_listing(path);
    std::remove(path.c_str());

    EXPECT_EQ(result.row_count, 2);
    EXPECT_EQ(row_values(result, 1), (values{0xDA, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row_values(result, 2), XGA2_IN_SLOT_2);
}

} // namespace
