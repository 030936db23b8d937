# SPDX-License-Identifier: MIT
"""What compress(1) packed, a .Z file, unpacked from its own bytes, for the
check of the source packages. The format: the bytes 1f 9d, a byte of flags
(the low five bits the widest code, 9 to 16 bits; 0x80 block mode, in
which code 256 clears the table), then LZW codes, least significant bit
first, 9 bits wide at the start and one bit wider each time the table
fills the codes of the width. Codes go in groups of eight, counted from
the first code, after the three bytes of the head: where the width grows,
or the table is cleared, the rest of the group is padding, which the
packer wrote and the unpacker skips."""

MAGIC = b"\x1f\x9d"
CLEAR = 256


class Unreadable(Exception):
    """The file is no .Z file, or is broken."""


def decompress(data):
    if data[:2] != MAGIC or len(data) < 3:
        raise Unreadable("is no .Z file: it does not begin with 1f 9d")
    widest, block_mode = data[2] & 0x1F, bool(data[2] & 0x80)
    if not 9 <= widest <= 16:
        raise Unreadable(f"its widest code has {widest} bits, not 9 to 16")
    end = len(data) * 8
    width, at, group_start = 9, 24, 24
    strings = [bytes([byte]) for byte in range(256)] + ([b""] if block_mode else [])
    out, previous = [], None
    while at + width <= end:
        if len(strings) > (1 << width) - 1 and width < widest:
            # The table fills this width: skip to the end of the group.
            size = width * 8
            at = group_start + -(-(at - group_start) // size) * size
            width += 1
            group_start = at
            continue
        if at + width > end:
            break
        code = int.from_bytes(data[at >> 3:(at >> 3) + 3], "little") >> (at & 7) & ((1 << width) - 1)
        at += width
        if block_mode and code == CLEAR:
            size = width * 8
            at = group_start + -(-(at - group_start) // size) * size
            width, group_start = 9, at
            strings, previous = strings[:257], None
            continue
        if code < len(strings) and (code != CLEAR or not block_mode):
            string = strings[code]
        elif code == len(strings) and previous is not None:
            string = previous + previous[:1]
        else:
            raise Unreadable(f"code {code} at bit {at - width} is not yet in the table")
        out.append(string)
        if previous is not None and len(strings) < 1 << widest:
            strings.append(previous + string[:1])
        previous = string
    return b"".join(out)
