// SPDX-License-Identifier: MIT
// tarvelo: finds the XGA display adapters of a Micro Channel machine in the
// kernel's POS register listing and prints, for each, the lines that the X
// server's 'Device' section needs. Everything goes to standard output; the
// exit status is 0 when at least one adapter was found and printed.
#include "pos/read_pos_table.h"
#include "report.h"

namespace {

// The kernel's listing of the POS registers of every slot, which kernels
// with Micro Channel support provide. tarvelo reads no other.
constexpr const char* POS_FILE_PATH = "/proc/mca/pos";

// The banner, then the report of the listing at `pos_file_path`, which is
// not found where it cannot be opened; returns 0 when it holds an adapter,
// 1 otherwise.
int print_report(const char* pos_file_path)
{
    print_banner(__FILE__);
    const pos_read_result listing = read_pos_table(pos_file_path);
    return print_findings(listing, pos_file_path);
}

} // namespace

// Arguments are ignored: the probe has nothing to be told.
int main()
{
    return status_after_output(print_report(POS_FILE_PATH));
}
