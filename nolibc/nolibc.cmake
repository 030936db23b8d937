# SPDX-License-Identifier: MIT
# Programs for the 80386 with no C library. The layer in this directory
# supplies the entry point and the few C library functions such a program
# calls, behind headers of the standard names (include/), so that sources
# written for a hosted build compile against it unchanged.
#
# What a program built so is held to, and by which checks, is listed in
# tests/i386_program_checks.cmake; the options below say how it is met.

set(NOLIBC_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The pieces that run on any host, given the system calls: the tests build
# them against system calls of their own.
set(NOLIBC_PORTABLE_SOURCES
  "${NOLIBC_DIR}/format.cpp"
  "${NOLIBC_DIR}/line_reader.cpp"
  "${NOLIBC_DIR}/stream_output.cpp")

set(NOLIBC_I386_SOURCES
  ${NOLIBC_PORTABLE_SOURCES}
  "${NOLIBC_DIR}/memory_i386.cpp"
  "${NOLIBC_DIR}/start.cpp"
  "${NOLIBC_DIR}/stdio.cpp"
  "${NOLIBC_DIR}/system_calls_i386.cpp")

set(NOLIBC_I386_COMPILE_OPTIONS
  # The 80386 instruction set, for the assembler's padding too, and no
  # floating point at all: a 386SX often has no coprocessor.
  -m32 -march=i386 -Wa,-march=i386 -mno-80387 -mno-mmx -mno-sse
  # Small rather than fast: a run is over in a few thousand instructions.
  -Os
  # Nothing of the compiler's own library or the building machine's headers.
  -ffreestanding -nostdinc -nostdinc++
  # A plain executable at a fixed address, with nothing the layer would
  # have to support: no exceptions, type information, unwind tables, guard
  # variables, stack protector or branch-protection markers.
  -fno-pic -fno-pie -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
  -fno-unwind-tables -fno-threadsafe-statics -fno-stack-protector -fcf-protection=none
  # Leave out whatever is not called, and the compiler's name.
  -ffunction-sections -fdata-sections -fno-ident)

set(NOLIBC_I386_LINK_OPTIONS
  -m32 -nostdlib -static -no-pie -s
  -Wl,--gc-sections -Wl,--build-id=none
  # Text and data in two segments, headers included, as the ELF loaders of
  # old kernels know them; no page of padding between them.
  -Wl,-z,noseparate-code -Wl,-z,norelro -Wl,-z,noexecstack)

# Builds `target` for the 80386 against the layer.
function(nolibc_i386_executable target)
  target_sources(${target} PRIVATE ${NOLIBC_I386_SOURCES})
  target_include_directories(${target} SYSTEM BEFORE PRIVATE "${NOLIBC_DIR}/include")
  target_compile_options(${target} PRIVATE ${NOLIBC_I386_COMPILE_OPTIONS})
  target_link_options(${target} PRIVATE ${NOLIBC_I386_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS OFF)
endfunction()
