// SPDX-License-Identifier: MIT
// Parses one line of the POS listing: a label, a colon and up to eight
// hexadecimal register values.
#ifndef TARVELO_POS_PARSE_POS_LINE_H
#define TARVELO_POS_PARSE_POS_LINE_H

#include "pos/pos_table.h"

// Reads the values of `line` (a C string) into `row`, in order from value 0,
// and returns how many it set. The label before the first colon must be at
// least one character long. Parsing stops at the first place where no number
// can be read; the values after it are left as they were, and whatever
// follows the eighth number is ignored.
int parse_pos_line(const char* line, pos_row& row);

#endif
