// SPDX-License-Identifier: MIT
// The report of one run of the probe: the banner, a device block for each XGA
// adapter in the POS listing read, and the closing advice or the failure
// message, all on standard output. Each program includes it in the source
// that holds its main, which reads the listing and prints the report:
// tarvelo the kernel's own (tarvelo.cpp), after the banner;
// tarvelo-saved-listing one saved off a machine (tarvelo_saved_listing.cpp),
// before it. Its functions are private to that source, in an unnamed
// namespace, so that each program's report is compiled with its main, which
// calls each once, and may be folded into it.
#ifndef TARVELO_REPORT_H
#define TARVELO_REPORT_H

#include <cinttypes>
#include <cstdio>

#include "pos/pos_table.h"
#include "xga/xga_decoder.h"

namespace {

constexpr const char* PROGRAM_NAME = "tarvelo";
constexpr const char* PROGRAM_VERSION = "alpha1[ZT]";
constexpr const char* SECTION_MARK = "---";

// The build's date and time are those of the source that includes this.
void print_banner(const char* main_source)
{
    std::printf("\n    # This is %s %s\n    # (compiled on %s at %s from %s).\n"
                "    # Checking the system for XGA-type cards...\n",
                PROGRAM_NAME, PROGRAM_VERSION, __DATE__, __TIME__, main_source);
}

// An 18th line of the listing was left unread: the adapters past the 17th
// are not looked at, and the advice is for whoever builds from source.
void print_cap_warning()
{
    std::printf("    # Oops, more than %d slots? I'll check only %d, though...\n", MAX_LINES_IN_POS,
                MAX_LINES_IN_POS);
    std::printf("    # Adjust the MAX_LINES_IN_POS constant in the source to get rid of this message.\n\n");
}

// The "Slot #" line stands outside the marks: only the lines between them
// belong in the configuration file.
void print_device_block(int row_number, const xga_settings& settings)
{
    std::printf("    Slot #      %d\n"
                "    %s\n"
                "    CHIPSET    \"XGA-%d\"\n"
                "    Instance    %d\n"
                "    IObase      0x%" PRIx32 "\n"
                "    COPbase     0x%" PRIx32 "\n"
                "    MEMbase     0x%" PRIx32 "\n"
                "    BIOSbase    0x%" PRIx32 "\n"
                "    POSbase     0\n"
                "    %s\n",
                row_number, SECTION_MARK, settings.generation, settings.instance,
                settings.io_base, settings.cop_base, settings.mem_base, settings.bios_base,
                SECTION_MARK);
}

// A report that did not reach its reader is no success: a full disk behind a
// redirection, or a closed standard output, turns the status into 1.
int status_after_output(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return 1;
    }
    return status;
}

// What the report says after its banner of `listing`, read from
// `pos_file_path`; returns 0 when it holds an adapter, 1 otherwise.
int print_findings(const pos_read_result& listing, const char* pos_file_path)
{
    if (!listing.opened) {
        std::printf("    # %s was not found, are you using the MCA patches ?\n\n", pos_file_path);
        return 1;
    }
    if (listing.cap_reached) {
        print_cap_warning();
    }

    int card_count = 0;
    for (int row_number = 1; row_number <= listing.row_count; ++row_number) {
        const pos_row& row = listing.table.row[row_number];
        if (!identify_xga(row)) {
            continue;
        }
        ++card_count;
        const xga_settings settings = decode_xga_settings(row);
        if (card_count == 2) {
            std::printf("    # More than one XGA card found in the system.\n\n");
        }
        print_device_block(row_number, settings);
    }

    if (card_count == 0) {
        std::printf("    # Could not find any XGA-related pos regs in %s...\n\n", pos_file_path);
        return 1;
    }
    std::printf("    # Copy the lines between the '%s'-marks into the 'Device' section of\n"
                "      your XF86Config file. You might also wish to redirect the output\n"
                "      to a file by calling '%s > foo'.\n\n",
                SECTION_MARK, PROGRAM_NAME);
    return 0;
}

} // namespace

#endif
