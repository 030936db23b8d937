# SPDX-License-Identifier: MIT
"""The members of an ar archive, such as a Debian package, read from its own
bytes: "!<arch>\\n", then each member's 60-byte header and its data, padded
to an even length. A header is the name (16 bytes), modification time
(12), owner (6), group (6), mode (8), size (10), all in ASCII padded with
spaces, and "`\\n". For the old-dpkg format check and its test."""
import re

MAGIC = b"!<arch>\n"
HEADER_SIZE = 60


class Unreadable(Exception):
    """The archive cannot be read any further."""


def members(archive):
    """Yields each member's name field as it stands, the offset of its data
    and its size."""
    if archive[:len(MAGIC)] != MAGIC:
        raise Unreadable("is not an ar archive: it does not begin with !<arch>")
    at = len(MAGIC)
    number = 0
    while at < len(archive):
        number += 1
        header = archive[at:at + HEADER_SIZE]
        if len(header) != HEADER_SIZE:
            raise Unreadable(f"member {number} at byte {at}: no whole ar header: the file ends after "
                             f"{len(header)} of its {HEADER_SIZE} bytes")
        if header[58:60] != b"`\n":
            raise Unreadable(f"member {number} at byte {at}: no whole ar header: its {HEADER_SIZE} bytes end in "
                             f"{header[58:60]!r}, not b'`\\n'")
        size_field = header[48:58].split(b"\0", 1)[0].rstrip(b" ")
        if not re.fullmatch(rb"[0-9]+", size_field):
            raise Unreadable(f"member {number} at byte {at}: size {size_field!r} is no number")
        name, size = header[0:16].split(b"\0", 1)[0], int(size_field)
        if at + HEADER_SIZE + size > len(archive):
            raise Unreadable(f"member {number}, {name!r}, runs past the end of the file")
        yield name, at + HEADER_SIZE, size
        at += HEADER_SIZE + size + size % 2


def members_by_name(archive):
    """The data of each member, by its name without the padding or the '/'
    that GNU ar ends a name with."""
    return {name.decode().rstrip(" ").rstrip("/"): archive[offset:offset + size]
            for name, offset, size in members(archive)}
