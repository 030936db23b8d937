# SPDX-License-Identifier: MIT
"""The instructions of a program as objdump disassembles them, zeros and
all, each with its address, its bytes, its words one space apart and the
bytes of its section that follow it: the one reading of objdump's listing,
for the instruction check and its test; and the first instruction of a few
bytes alone, as objdump reads them for the 80386. Where objdump takes
prefixes and the instruction after them to be too long to be one (14
prefixes and a one-byte instruction, say), it writes the prefixes on a line
of their own; such a line is joined here with the instruction that follows
it at once, so that each instruction is whole, with all of its prefixes and
bytes."""
import os
import re
import tempfile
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
    code: bytes  # its own bytes, prefixes included
    words: list
    section: bytearray  # the bytes of its section, this instruction's among them
    start: int  # where in `section` it begins

    @property
    def length(self):
        return len(self.code)

    @property
    def text(self):
        return " ".join(self.words)

    def following(self, skip, count):
        """`count` bytes at most of its section, from `skip` bytes past its start."""
        return bytes(self.section[self.start + skip:self.start + skip + count])

    def prefixes(self):
        """How many of the words, from the first, are prefixes."""
        n = 0
        while n < len(self.words) and PREFIX.match(self.words[n]):
            n += 1
        return n


def _read(listing):
    """The instructions of objdump's listing, in order."""
    lines = []
    section = bytearray()
    for line in listing.splitlines():
        if line.startswith("Disassembly of section "):
            section = bytearray()
            continue
        found = LINE.match(line)
        if not found:
            continue
        code = bytes.fromhex(found[2])
        start = len(section)
        section += code
        if found[3] is None:
            if lines:
                lines[-1].code += code
            continue
        lines.append(Instruction(int(found[1], 16), code, found[3].split(), section, start))
    whole = []
    for line in lines:
        before = whole[-1] if whole else None
        if (before is not None and before.prefixes() == len(before.words)
                and before.address + before.length == line.address):
            before.words += line.words
            before.code += line.code
        else:
            whole.append(line)
    return whole


def instructions(program):
    """The instructions of the sections of `program` that objdump
    disassembles, in order."""
    return _read(checks.ran("objdump", "binutils", ["-d", "-z", program]).stdout)


def first_instruction(code):
    """The first instruction of `code`, bytes alone, at address 0."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "code")
        with open(path, "wb") as file:
            file.write(code)
        found = _read(checks.ran("objdump", "binutils", ["-D", "-z", "-b", "binary", "-m", "i386", path]).stdout)
    return found[0]
