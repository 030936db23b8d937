// SPDX-License-Identifier: MIT
// Reads the kernel's listing of POS registers into a pos_table.
#ifndef TARVELO_POS_READ_POS_TABLE_H
#define TARVELO_POS_READ_POS_TABLE_H

#include "pos/pos_table.h"

// One read takes at most 79 characters and the terminating NUL.
constexpr int POS_LINE_BUFFER_SIZE = 80;

// Opens the listing at `path`, parses each line into the next row from row 1,
// and closes it again. Reading stops at the end of the file, at a read error,
// or when an 18th line arrives: that line is not parsed, `cap_reached` is set,
// and rows 1 to 17 stand. Prints nothing: the caller reports what it found.
pos_read_result read_pos_table(const char* path);

#endif
