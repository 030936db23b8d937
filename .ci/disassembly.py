# SPDX-License-Identifier: MIT
"""The instructions of a program as objdump disassembles them, zeros and
all, each with its address, its length in bytes and its words one space
apart: the one reading of objdump's listing, for the instruction check and
its test. Where objdump takes prefixes and the instruction after them to be
too long to be one (14 prefixes and a one-byte instruction, say), it writes
the prefixes on a line of their own; such a line is joined here with the
instruction that follows it at once, so that each instruction is whole,
with all of its prefixes and bytes."""
import re
from dataclasses import dataclass

import checks

# The prefixes as objdump writes them. It writes a cs or ds prefix before a
# conditional jump, loop or jecxz as a branch hint, ",pn" or ",pt" after the
# mnemonic, and ds before an indirect call or jmp as notrack; all three are
# the segment prefixes that they are to the 80386.
PREFIX = re.compile(r"^(lock|rep|repz|repe|repnz|repne|cs|ds|es|fs|gs|ss|data16|data32|addr16|addr32|notrack)$")
BRANCH_HINT = re.compile(r",p[nt]$")
# An address, the bytes, and the instruction after a tab; a line of bytes
# alone carries on the bytes of the line before it.
LINE = re.compile(r"^ *([0-9a-f]+):\t((?:[0-9a-f]{2} )*[0-9a-f]{2}) *(?:\t(.*))?$")


@dataclass
class Instruction:
    address: int
    length: int  # in bytes, prefixes included
    words: list

    @property
    def text(self):
        return " ".join(self.words)

    def prefixes(self):
        """How many of the words, from the first, are prefixes."""
        n = 0
        while n < len(self.words) and PREFIX.match(self.words[n]):
            n += 1
        return n


def instructions(program):
    """The instructions of the sections of `program` that objdump
    disassembles, in order."""
    listing = checks.ran("objdump", "binutils", ["-d", "-z", program]).stdout
    lines = []
    for line in listing.splitlines():
        found = LINE.match(line)
        if not found:
            continue
        length = len(found[2].split())
        if found[3] is None:
            if lines:
                lines[-1].length += length
            continue
        lines.append(Instruction(int(found[1], 16), length, found[3].split()))
    whole = []
    for line in lines:
        before = whole[-1] if whole else None
        if (before is not None and before.prefixes() == len(before.words)
                and before.address + before.length == line.address):
            before.words += line.words
            before.length += line.length
        else:
            whole.append(line)
    return whole
