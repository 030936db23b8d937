# SPDX-License-Identifier: MIT
"""The headers of a 32-bit little-endian ELF file, read from its own bytes:
the file header and the program headers, which a kernel's loader reads,
and the section headers and their names, which no loader reads but which
tell what the program holds. Each way in which they cannot be read is a
NotElf32 that names it. The names are read only from a string table as
the ELF format makes one: the section that e_shstrndx names (the section
name table, as the complaints call it) must be of the type SHT_STRTAB and
lie inside the file, and each name must end, in its NUL, inside that
section's sh_size. Names read from any other bytes, code, say, or a table
of zeros, would be no names at all. For the checks of the program for the
80386 and their tests."""
import struct
from dataclasses import dataclass

PT_LOAD, PT_DYNAMIC, PT_INTERP, PT_TLS = 1, 2, 3, 7
PF_X, PF_W = 1, 2
SHF_EXECINSTR = 4
SHT_NULL, SHT_STRTAB = 0, 3
SHT_INIT_ARRAY, SHT_FINI_ARRAY, SHT_PREINIT_ARRAY = 14, 15, 16
SHN_UNDEF = 0
ET_EXEC = 2
EM_386 = 3
FILE_HEADER_SIZE = 52  # an Elf32_Ehdr
PROGRAM_HEADER_SIZE = 32  # an Elf32_Phdr
SECTION_HEADER_SIZE = 40  # an Elf32_Shdr


class NotElf32(Exception):
    """The file is no 32-bit little-endian ELF file, or its headers cannot be read."""


@dataclass
class FileHeader:
    type: int
    machine: int
    entry: int
    phoff: int
    shoff: int
    phentsize: int
    phnum: int
    shentsize: int
    shnum: int
    shstrndx: int


@dataclass
class ProgramHeader:
    at: int  # where in the file the header itself stands
    type: int
    offset: int
    vaddr: int
    filesz: int
    memsz: int
    flags: int


@dataclass
class SectionHeader:
    at: int  # where in the file the header itself stands
    name: int  # where its name stands in the section header string table
    type: int
    flags: int
    offset: int
    size: int


@dataclass
class Elf32:
    image: bytes
    header: FileHeader
    segments: list
    sections: list
    section_names: list  # None: e_shstrndx is SHN_UNDEF, and the sections have no names

    def loads(self):
        return [segment for segment in self.segments if segment.type == PT_LOAD]

    def file_offset_of(self, address):
        """Where in the file the PT_LOAD that maps `address` from the file has it."""
        for load in self.loads():
            if load.vaddr <= address < load.vaddr + load.filesz:
                return load.offset + address - load.vaddr
        return None


def _table(image, what, start, count, size):
    """Where each of the `count` headers of a table from `start` stands."""
    end = start + count * size
    if end > len(image):
        raise NotElf32(f"the {count} {what} from byte {start} run past the end of the file, to byte {end}")
    return range(start, end, size)


def _file_header(image):
    if image[:4] != b"\x7fELF":
        raise NotElf32("not an ELF file: it does not begin with 7f 'E' 'L' 'F'")
    if image[4:6] != b"\x01\x01":
        raise NotElf32(f"not ELF32 little-endian: its class is {image[4:5].hex()} and its data {image[5:6].hex()}")
    if len(image) < FILE_HEADER_SIZE:
        raise NotElf32(f"{len(image)} bytes, too short for the {FILE_HEADER_SIZE}-byte header of an ELF32 file")
    (type_, machine, _, entry, phoff, shoff, _, _, phentsize, phnum, shentsize, shnum,
     shstrndx) = struct.unpack_from("<HHIIIIIHHHHHH", image, 16)
    return FileHeader(type_, machine, entry, phoff, shoff, phentsize, phnum, shentsize, shnum, shstrndx)


def _program_headers(image, header):
    """Read 32 bytes each, as e_phentsize must say: a loader of the 2.0
    kernels takes them so whatever it says."""
    if header.phentsize != PROGRAM_HEADER_SIZE:
        raise NotElf32(f"e_phentsize is {header.phentsize}, not {PROGRAM_HEADER_SIZE}, the size of an Elf32_Phdr")
    segments = []
    for at in _table(image, "program headers", header.phoff, header.phnum, PROGRAM_HEADER_SIZE):
        type_, offset, vaddr, _, filesz, memsz, flags, _ = struct.unpack_from("<8I", image, at)
        segments.append(ProgramHeader(at, type_, offset, vaddr, filesz, memsz, flags))
    return segments


def _section_headers(image, header):
    if header.shnum == 0:
        return []
    if header.shentsize != SECTION_HEADER_SIZE:
        raise NotElf32(f"e_shentsize is {header.shentsize}, not {SECTION_HEADER_SIZE}, the size of an Elf32_Shdr")
    sections = []
    for at in _table(image, "section headers", header.shoff, header.shnum, SECTION_HEADER_SIZE):
        name, type_, flags, _, offset, size = struct.unpack_from("<6I", image, at)
        sections.append(SectionHeader(at, name, type_, flags, offset, size))
    return sections


def _section_names(image, header, sections):
    """Each name, from the section header string table: a string that ends
    in a NUL inside that table, which is of the type SHT_STRTAB and lies
    inside the file. None where there is no such table."""
    if not sections:
        return []
    if header.shstrndx == SHN_UNDEF:
        return None
    if header.shstrndx >= len(sections):
        raise NotElf32(f"e_shstrndx is {header.shstrndx}, past the {len(sections)} section headers")
    table = sections[header.shstrndx]
    if table.type != SHT_STRTAB:
        raise NotElf32(f"e_shstrndx is {header.shstrndx}, a section of the type {table.type}, not SHT_STRTAB "
                       f"({SHT_STRTAB}): the section names would be read from what is no string table")
    end = table.offset + table.size
    if end > len(image):
        raise NotElf32(f"the section name table, section {header.shstrndx}, runs from byte {table.offset} to "
                       f"byte {end}, past the end of the file at {len(image)}")
    names = []
    for number, section in enumerate(sections):
        start = table.offset + section.name
        nul = image.find(b"\0", start, end)
        if nul < 0:
            raise NotElf32(f"section {number}'s name, from byte {start}, does not end inside the section name "
                           f"table, which ends at byte {end}")
        names.append(image[start:nul].decode("ascii", "replace"))
    return names


def read(image):
    """The headers of `image`, or a NotElf32 naming the first that cannot be read."""
    header = _file_header(image)
    sections = _section_headers(image, header)
    return Elf32(image, header, _program_headers(image, header), sections,
                 _section_names(image, header, sections))
