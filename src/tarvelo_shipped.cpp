// SPDX-License-Identifier: MIT
// The program as it ships, and as every build tree builds it: tarvelo.cpp,
// reading the kernel's own listing, /proc/mca/pos. A copy for a look at a
// saved listing is compiled from tarvelo.cpp with that listing's path as
// TARVELO_POS_FILE_PATH; here tarvelo.cpp is told, in the source itself,
// after whatever the compiler's flags define or take back, to ignore that
// name, so that no setting of a build that defines it points this program
// at another listing.
#define TARVELO_SHIPPED
// The whole program, main included, is tarvelo.cpp's.
#include "tarvelo.cpp" // NOLINT(bugprone-suspicious-include)
