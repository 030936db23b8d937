// SPDX-License-Identifier: MIT
// The settings of one XGA adapter, as XF86_AGX's 'Device' section wants them.
#ifndef TARVELO_XGA_XGA_SETTINGS_H
#define TARVELO_XGA_XGA_SETTINGS_H

#include <cstdint>

struct xga_settings {
    int generation;          // 1 for XGA-1, 2 for XGA-2
    int instance;            // 0..7, set by the adapter's POS register 2
    std::uint32_t io_base;   // first I/O port of the register block
    std::uint32_t cop_base;  // memory-mapped coprocessor registers
    std::uint32_t mem_base;  // video memory
    std::uint32_t bios_base; // BIOS ROM
};

#endif
