// SPDX-License-Identifier: MIT
// tarvelo-saved-listing: tarvelo's report of a listing of POS registers saved
// off a Micro Channel machine (cat /proc/mca/pos > FILE there), for a look at
// it on another machine. It reads the file that its one argument names, as
// given; nothing installs, packages or ships it.
#include <cstdio>

#include "report.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tarvelo-saved-listing LISTING\n", stderr);
        return 2;
    }
    return run_probe(argv[1], __FILE__);
}
