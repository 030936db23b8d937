// SPDX-License-Identifier: MIT
// The path of the listing that the fuzzed report reads, in place of the
// kernel's: a file of the fuzzer's own process, named when the process
// starts (pos_listing_fuzzer.cpp), so that the processes of a run with
// -jobs or -fork each read their own.
#ifndef TARVELO_FUZZ_FUZZ_LISTING_PATH_H
#define TARVELO_FUZZ_FUZZ_LISTING_PATH_H

extern char tarvelo_fuzz_listing_path[];

#endif
