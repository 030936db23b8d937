// SPDX-License-Identifier: MIT
// Which adapter IDs are XGA, and the settings decoded from POS registers 2 and 4.
#include <gtest/gtest.h>

#include <cstdint>

#include "xga/xga_decoder.h"

namespace {

struct adapter_case {
    std::uint32_t value0, value1, value2, value4;
    bool is_xga;
    xga_settings settings; // meaningful when is_xga
};

void PrintTo(const adapter_case& c, std::ostream* os)
{
    *os << std::hex << "id " << c.value1 << "/" << c.value0 << " v2 " << c.value2 << " v4 " << c.value4;
}

pos_row row_of(const adapter_case& c)
{
    // Registers 3, 5, 6 and 7 carry noise: the decoder must not look at them.
    return pos_row{{c.value0, c.value1, c.value2, 0xA5, c.value4, 0x5A, 0xFF, 0x81}};
}

const adapter_case ADAPTER_CASES[] = {
    {0xDA, 0x8F, 0x13, 0xF4, true, {2, 1, 0x2110, 0xC3C80, 0xF4400000, 0xC2000}},
    {0xDB, 0x8F, 0xCD, 0x01, true, {1, 6, 0x2160, 0xD9F00, 0x1800000, 0xD8000}},
    {0xD8, 0x8F, 0xFF, 0xFF, true, {2, 7, 0x2170, 0xDFF80, 0xFFC00000, 0xDE000}},
    {0xD9, 0x8F, 0x00, 0x00, true, {2, 0, 0x2100, 0xC1C00, 0x0, 0xC0000}},
    // The reader keeps a value whole, so register 2 may carry bits above its
    // byte; none of them reaches the instance or the ROM window.
    {0xDA, 0x8F, 0x113, 0xF4, true, {2, 1, 0x2110, 0xC3C80, 0xF4400000, 0xC2000}},
    {0xD7, 0x8F, 0x13, 0xF4, false, {}},
    {0xDC, 0x8F, 0x13, 0xF4, false, {}},
    {0xDB, 0x8E, 0x13, 0xF4, false, {}},
    {0xDB, 0x90, 0x13, 0xF4, false, {}},
    {0xFF, 0xFF, 0xFF, 0xFF, false, {}},
    {0x1D8, 0x8F, 0x13, 0xF4, false, {}},
    {0xDA, 0x18F, 0x13, 0xF4, false, {}},
    {0xFFFFFFDA, 0x8F, 0x13, 0xF4, false, {}},
};

class XgaDecoder : public ::testing::TestWithParam<adapter_case> {};

void expect_settings(const xga_settings& got, const xga_settings& want)
{
    EXPECT_EQ(got.generation, want.generation);
    EXPECT_EQ(got.instance, want.instance);
    EXPECT_EQ(got.io_base, want.io_base);
    EXPECT_EQ(got.cop_base, want.cop_base);
    EXPECT_EQ(got.mem_base, want.mem_base);
    EXPECT_EQ(got.bios_base, want.bios_base);
}

TEST_P(XgaDecoder, IdentifiesAndDecodesTheAdapter)
{
    const adapter_case& c = GetParam();
    const pos_row row = row_of(c);
    ASSERT_EQ(identify_xga(row), c.is_xga);
    if (!c.is_xga) {
        return;
    }
    expect_settings(decode_xga_settings(row), c.settings);

    // Bit 0 of registers 2 and 4 is no part of any setting.
    adapter_case flipped = c;
    flipped.value2 ^= 1;
    flipped.value4 ^= 1;
    expect_settings(decode_xga_settings(row_of(flipped)), c.settings);
}

INSTANTIATE_TEST_SUITE_P(AdapterIds, XgaDecoder, ::testing::ValuesIn(ADAPTER_CASES));

} // namespace
