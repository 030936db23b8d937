// SPDX-License-Identifier: MIT
// Reading the listing, one table of listings: one row per read from row 1,
// the 80-byte reads that split over-long lines, the cap at 17 rows and its
// mark in the result, and the file that cannot be opened.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

struct listing_case {
    const char* what;
    std::string path;
    bool opened;
    int row_count;
    bool cap_reached;
    std::vector<std::pair<int, values>> rows; // row number and its values
};

void PrintTo(const listing_case& c, std::ostream* os)
{
    *os << c.what;
}

const listing_case LISTING_CASES[] = {
    {"a file that cannot be opened", listing("no-such-listing.pos"), false, 0, false, {}},
    {"an empty file fills no row", listing("empty.pos"), true, 0, false, {}},
    {"each line fills the row of its number, and row 0 stays unused", listing("one-xga2-in-slot-2.pos"), true, 3,
     false, {{0, NO_VALUES}, {1, EMPTY_SLOT}, {2, XGA2_IN_SLOT_2}, {3, EMPTY_SLOT}}},
    {"a last line without a line feed still counts", listing("no-final-newline.pos"), true, 2, false,
     {{2, XGA2_IN_SLOT_2}}},
    // A short line, no colon, a leading colon, a label only, a whole line.
    {"lines that supply few values still take their rows", listing("odd-lines.pos"), true, 5, false,
     {{1, {0xDA, 0x8F, 0x13, 0, 0, 0, 0, 0}},
      {2, NO_VALUES},
      {3, NO_VALUES},
      {4, NO_VALUES},
      {5, {0xD8, 0x8F, 0xFF, 0, 0xFF, 0, 0, 0}}}},
    // A read holds 79 characters: a line of 79 leaves its line feed to a
    // read of its own, and every later line moves one row down.
    {"a line of 78 characters is one read", listing("line-of-78-characters.pos"), true, 2, false,
     {{1, XGA1_LONG_NAME}, {2, XGA2_IN_SLOT_2}, {3, NO_VALUES}}},
    {"a line of 79 characters is two reads", listing("line-of-79-characters.pos"), true, 3, false,
     {{1, XGA1_LONG_NAME}, {2, NO_VALUES}, {3, XGA2_IN_SLOT_2}}},
    {"each piece of a long line is a line of its own", listing("long-line-split-into-pieces.pos"), true, 2, false,
     {{1, EMPTY_SLOT}, {2, XGA2_IN_SLOT_2}, {3, NO_VALUES}}},
    // The cap: 17 rows kept, and an 18th line marks it, unread.
    {"17 lines", listing("17-lines.pos"), true, 17, false, {{1, EMPTY_SLOT}, {17, XGA1_LONG_NAME}}},
    {"18 lines", listing("18-lines.pos"), true, 17, true, {{1, EMPTY_SLOT}, {17, XGA1_LONG_NAME}}},
    {"40 lines", listing("40-lines.pos"), true, 17, true, {{1, EMPTY_SLOT}, {17, EMPTY_SLOT}}},
    // A listing that never ends costs no more than one of 18 lines: nothing
    // past the cap is read. Each read of /dev/zero is 79 NUL bytes, an
    // empty string.
    {"an endless listing is read only up to the cap", "/dev/zero", true, 17, true, {{17, NO_VALUES}}},
    // A read is a C string: a NUL byte ends what is parsed of it, but not
    // the read, which still runs to its line feed.
    {"nothing after a NUL byte of a read is parsed", listing("nul-byte-in-a-line.pos"), true, 2, false,
     {{1, {0xDA, 0, 0, 0, 0, 0, 0, 0}}, {2, XGA2_IN_SLOT_2}}},
};

class ReadPosTable : public ::testing::TestWithParam<listing_case> {};

TEST_P(ReadPosTable, FillsTheRowsOfTheReadsAndMarksTheCap)
{
    const listing_case& c = GetParam();
    const pos_read_result result = read_pos_table(c.path.c_str());
    ASSERT_EQ(result.opened, c.opened);
    if (!c.opened) {
        return;
    }
    EXPECT_EQ(result.row_count, c.row_count);
    EXPECT_EQ(result.cap_reached, c.cap_reached);
    for (const auto& row : c.rows) {
        EXPECT_EQ(row_values(result, row.first), row.second) << "row " << row.first;
    }
}

INSTANTIATE_TEST_SUITE_P(Listings, ReadPosTable, ::testing::ValuesIn(LISTING_CASES));

} // namespace
