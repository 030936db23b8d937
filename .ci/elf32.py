# SPDX-License-Identifier: MIT
"""The headers of a 32-bit little-endian ELF file, read from its own bytes as
a kernel's loader reads them: the file header, the program headers and the
section names. For the checks of the program for the 80386."""
import struct
from dataclasses import dataclass

PT_LOAD, PT_DYNAMIC, PT_INTERP, PT_TLS = 1, 2, 3, 7
PF_X, PF_W = 1, 2
ET_EXEC = 2
EM_386 = 3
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


def file_header(image):
    if image[:4] != b"\x7fELF":
        raise NotElf32("not an ELF file")
    if image[4:6] != b"\x01\x01":
        raise NotElf32("not ELF32 little-endian")
    if len(image) < 52:
        raise NotElf32("too short for the header of an ELF32 file")
    (type_, machine, _, entry, phoff, shoff, _, _, phentsize, phnum, shentsize, shnum,
     shstrndx) = struct.unpack_from("<HHIIIIIHHHHHH", image, 16)
    return FileHeader(type_, machine, entry, phoff, shoff, phentsize, phnum, shentsize, shnum, shstrndx)


def program_headers(image, header):
    """The program headers, read 32 bytes each, as e_phentsize must say."""
    end = header.phoff + PROGRAM_HEADER_SIZE * header.phnum
    if end > len(image):
        raise NotElf32(f"the program headers run past the end of the file, to byte {end}")
    headers = []
    for i in range(header.phnum):
        at = header.phoff + PROGRAM_HEADER_SIZE * i
        type_, offset, vaddr, _, filesz, memsz, flags, _ = struct.unpack_from("<8I", image, at)
        headers.append(ProgramHeader(at, type_, offset, vaddr, filesz, memsz, flags))
    return headers


def loads(image, header):
    return [p for p in program_headers(image, header) if p.type == PT_LOAD]


def section_names(image, header):
    """The names of the sections, from the section header string table."""
    if header.shnum == 0:
        return []
    if header.shentsize != SECTION_HEADER_SIZE or header.shoff + SECTION_HEADER_SIZE * header.shnum > len(image):
        raise NotElf32("the section headers cannot be read")

    def section(index):
        return struct.unpack_from("<10I", image, header.shoff + SECTION_HEADER_SIZE * index)

    strings_offset = section(header.shstrndx)[4]
    names = []
    for index in range(header.shnum):
        start = strings_offset + section(index)[0]
        names.append(image[start:image.index(b"\0", start)].decode("ascii", "replace"))
    return names


def file_offset_of(image, header, address):
    """Where in the file the PT_LOAD that maps `address` from the file has it."""
    for load in loads(image, header):
        if load.vaddr <= address < load.vaddr + load.filesz:
            return load.offset + address - load.vaddr
    return None
