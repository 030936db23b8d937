// SPDX-License-Identifier: MIT
// XGA adapters carry their whole configuration in POS registers 2 and 4:
// register 2 holds the instance (bits 1-3) and the ROM window (bits 4-7),
// register 4 the top bits of the video memory address (bits 1-7).
#include "xga/xga_decoder.h"

#include <cstdint>

namespace {

// Adapter IDs 0x8FD8 to 0x8FDB; 0x8FDB is the first generation.
constexpr std::uint32_t XGA_ID_HIGH_BYTE = 0x8F;
constexpr std::uint32_t XGA_ID_LOW_BYTE_FIRST = 0xD8;
constexpr std::uint32_t XGA_ID_LOW_BYTE_LAST = 0xDB;
constexpr std::uint32_t XGA1_ID_LOW_BYTE = 0xDB;

// The eight instances share one block of sixteen ports each from 0x2100.
constexpr std::uint32_t XGA_IO_BASE_FIRST = 0x2100;
constexpr std::uint32_t XGA_IO_BLOCK_SIZE = 0x10;

// Sixteen 8 KiB ROM windows from 0xC0000; the coprocessor registers sit at
// offset 0x1C00 of the window, 128 bytes per instance.
constexpr std::uint32_t XGA_ROM_WINDOW_FIRST = 0xC0000;
constexpr int XGA_ROM_WINDOW_SHIFT = 13;
constexpr std::uint32_t XGA_COP_OFFSET_IN_ROM = 0x1C00;
constexpr int XGA_COP_BLOCK_SHIFT = 7;

// Register 2 bits 1-3 hold the instance, bits 4-7 the ROM window.
constexpr std::uint32_t XGA_INSTANCE_MASK = 0x0E;
constexpr int XGA_INSTANCE_SHIFT = 1;
constexpr std::uint32_t XGA_ROM_INDEX_MASK = 0xF0;
constexpr int XGA_ROM_INDEX_SHIFT = 4;

// Register 4 bits 1-7 become address bits 25-31; the instance, bits 22-24.
constexpr std::uint32_t XGA_MEM_REGISTER_MASK = 0xFE;
constexpr int XGA_MEM_REGISTER_SHIFT = 24;
constexpr int XGA_MEM_INSTANCE_SHIFT = 22;

} // namespace

bool identify_xga(const pos_row& row)
{
    const std::uint32_t id_low = row.value[0];
    const std::uint32_t id_high = row.value[1];
    return id_high == XGA_ID_HIGH_BYTE && id_low >= XGA_ID_LOW_BYTE_FIRST &&
           id_low <= XGA_ID_LOW_BYTE_LAST;
}

xga_settings decode_xga_settings(const pos_row& row)
{
    const std::uint32_t options = row.value[2];
    const std::uint32_t memory = row.value[4];
    const std::uint32_t instance = (options & XGA_INSTANCE_MASK) >> XGA_INSTANCE_SHIFT;
    const std::uint32_t rom_index = (options & XGA_ROM_INDEX_MASK) >> XGA_ROM_INDEX_SHIFT;
    const std::uint32_t rom_window = XGA_ROM_WINDOW_FIRST + (rom_index << XGA_ROM_WINDOW_SHIFT);

    xga_settings settings{};
    settings.generation = (row.value[0] == XGA1_ID_LOW_BYTE) ? 1 : 2;
    settings.instance = static_cast<int>(instance);
    settings.io_base = XGA_IO_BASE_FIRST + instance * XGA_IO_BLOCK_SIZE;
    settings.bios_base = rom_window;
    settings.cop_base = rom_window + XGA_COP_OFFSET_IN_ROM + (instance << XGA_COP_BLOCK_SHIFT);
    settings.mem_base = ((memory & XGA_MEM_REGISTER_MASK) << XGA_MEM_REGISTER_SHIFT) +
                        (instance << XGA_MEM_INSTANCE_SHIFT);
    return settings;
}
