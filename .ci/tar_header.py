# SPDX-License-Identifier: MIT
"""The 512-byte headers of a tar archive, read as they stand: where their
fields are, and how far an entry reaches. For the old-dpkg format check and
its test."""
import re

TAR_BLOCK = 512
# Where each field that the check reads, or that its test writes, begins,
# and its length.
NAME, SIZE, CHECKSUM, TYPE, MAGIC, PREFIX = (0, 100), (124, 12), (148, 8), (156, 1), (257, 6), (345, 155)


def text(header, field):
    """The field's bytes, up to the first NUL."""
    start, length = field
    return header[start:start + length].split(b"\0", 1)[0]


def size_of(header):
    """The entry's size, from its octal size field; None where that is not octal."""
    size = text(header, SIZE).replace(b" ", b"")
    return int(size, 8) if re.fullmatch(rb"[0-7]+", size) else None


def next_header(at, size):
    """Where the header after an entry at `at`, of `size` bytes, begins."""
    return at + TAR_BLOCK + (size + TAR_BLOCK - 1) // TAR_BLOCK * TAR_BLOCK
