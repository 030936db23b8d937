// SPDX-License-Identifier: MIT
// tarvelo: finds the XGA display adapters of a Micro Channel machine in the
// kernel's POS register listing and prints, for each, the lines that the X
// server's 'Device' section needs. Everything goes to standard output; the
// exit status is 0 when at least one adapter was found and printed.
#include "report.h"

namespace {

// The kernel's listing of the POS registers of every slot, which kernels
// with Micro Channel support provide. tarvelo reads no other.
constexpr const char* POS_FILE_PATH = "/proc/mca/pos";

} // namespace

// Arguments are ignored: the probe has nothing to be told.
int main()
{
    return run_probe(POS_FILE_PATH, __FILE__);
}
