// SPDX-License-Identifier: MIT
// Recognises XGA adapters among the POS rows and decodes their settings.
#ifndef TARVELO_XGA_XGA_DECODER_H
#define TARVELO_XGA_XGA_DECODER_H

#include "pos/pos_table.h"
#include "xga/xga_settings.h"

// True when the row's adapter ID is one of the XGA IDs 0x8FD8..0x8FDB.
bool identify_xga(const pos_row& row);

// The settings of an adapter that identify_xga accepts.
xga_settings decode_xga_settings(const pos_row& row);

#endif
