// SPDX-License-Identifier: MIT
// The listing is read with fgets into a fixed buffer, so each read ends after
// a line feed, after 79 characters or at the end of the file, and counts as
// one line: an over-long line fills two rows. Nothing past the cap is read,
// so a huge or endless listing costs no more than a short one.
#include "pos/read_pos_table.h"

#include <cstdio>

#include "pos/parse_pos_line.h"

pos_read_result read_pos_table(const char* path)
{
    pos_read_result result{};

    std::FILE* listing = std::fopen(path, "r");
    if (listing == nullptr) {
        return result;
    }

    char line[POS_LINE_BUFFER_SIZE];
    int line_count = 0;
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        ++line_count;
        if (line_count == MAX_LINES_IN_POS) {
            result.cap_reached = true;
            line_count = MAX_ROWS_KEPT;
            break;
        }
        parse_pos_line(line, result.table.row[line_count]);
    }
    std::fclose(listing);

    result.opened = true;
    result.row_count = line_count;
    return result;
}
