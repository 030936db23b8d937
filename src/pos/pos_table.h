// SPDX-License-Identifier: MIT
// The table of Micro Channel POS register values, one row per line of the
// kernel's listing. Fixed size: it lives for the whole run and needs no heap.
#ifndef TARVELO_POS_POS_TABLE_H
#define TARVELO_POS_POS_TABLE_H

#include <cstdint>

// Rows of the table. Row 0 is never used, so at most 17 lines are kept;
// a Micro Channel machine has no more than eight slots plus the planar's
// integrated adapters, so 17 leaves room to spare.
constexpr int MAX_LINES_IN_POS = 18;

// The rows that hold lines, 1 to MAX_ROWS_KEPT.
constexpr int MAX_ROWS_KEPT = MAX_LINES_IN_POS - 1;

// An adapter has eight POS registers, 0 to 7.
constexpr int POS_VALUES_PER_ROW = 8;

// The POS register values of one adapter. Values 0 and 1 are the adapter ID
// (value 1 the high byte); the others hold its option settings. Registers are
// bytes, but a value holds whatever 32-bit number its line carried.
struct pos_row {
    std::uint32_t value[POS_VALUES_PER_ROW];
};

// Row n holds the n-th line read, counted from 1.
struct pos_table {
    pos_row row[MAX_LINES_IN_POS];
};

// What reading the listing yields. When `opened` is false nothing else here
// means anything. Otherwise rows 1 to `row_count` are filled; a value that its
// line did not supply is 0. `cap_reached` tells that an 18th line arrived and
// was left unread, so that the listing holds more than the table does.
struct pos_read_result {
    bool opened;
    bool cap_reached;
    int row_count;
    pos_table table;
};

#endif
