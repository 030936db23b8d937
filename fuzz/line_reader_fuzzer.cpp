// SPDX-License-Identifier: MIT
// libFuzzer target: the line reads of the C library layer of the program for
// the 80386 are those of the C library's fgets on the same bytes, with the
// file handed over to the layer in pieces of sizes that the input's last
// bytes choose, as a pipe or a /proc file may hand it over. Stops the run
// with a message on the first read that differs.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stream.h"
#include "system_calls.h"

namespace {

// The probe's line buffer.
constexpr int LINE_SIZE = 80;
constexpr size_t PIECE_SIZES = 8;

[[noreturn]] void fail(const char* what, int read_count)
{
    std::fprintf(stderr, "broken invariant: %s (read %d)\n", what, read_count);
    std::abort();
}

// The bytes as a file for fgets: an in-memory file, opened afresh at
// offset 0 through its /proc/self/fd path for each input.
struct memory_file {
    int fd;
    char path[64];
};

memory_file make_memory_file()
{
    memory_file file{};
    file.fd = memfd_create("listing", 0);
    if (file.fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    std::snprintf(file.path, sizeof file.path, "/proc/self/fd/%d", file.fd);
    return file;
}

void replace_contents(const memory_file& file, const std::uint8_t* data, size_t size)
{
    if (ftruncate(file.fd, 0) != 0 ||
        (size > 0 && pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size))) {
        std::perror("memory file");
        std::abort();
    }
}

// The "kernel" of the layer's reader here: the input, handed over in pieces
// whose sizes cycle through `piece_sizes`.
struct piecewise_file {
    const std::uint8_t* data;
    size_t size;
    size_t offset;
    size_t piece_sizes[PIECE_SIZES];
    size_t reads;
};

piecewise_file layer_file;

} // namespace

namespace nolibc {

int sys_read(int /*fd*/, char* buffer, unsigned count)
{
    piecewise_file& file = layer_file;
    size_t piece = file.piece_sizes[file.reads++ % PIECE_SIZES];
    piece = std::min({piece, static_cast<size_t>(count), file.size - file.offset});
    std::memcpy(buffer, file.data + file.offset, piece);
    file.offset += piece;
    return static_cast<int>(piece);
}

} // namespace nolibc

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const memory_file file = make_memory_file();
    replace_contents(file, data, size);

    layer_file = piecewise_file{data, size, 0, {}, 0};
    for (size_t i = 0; i < PIECE_SIZES; ++i) {
        layer_file.piece_sizes[i] = size > i ? 1 + data[size - 1 - i] % 128 : 1 + i;
    }
    char buffer[4096];
    nolibc::stream input = nolibc::stream_on(0, false, buffer, sizeof buffer);
    std::FILE* by_library = std::fopen(file.path, "r");
    if (by_library == nullptr) {
        fail("the bytes cannot be opened for fgets", 0);
    }

    // Every read, and one after the first that gives nothing: the end stays.
    for (int nulls = 0, read_count = 1; nulls < 2; ++read_count) {
        char expected[LINE_SIZE];
        char got[LINE_SIZE];
        std::memset(expected, 0x5A, sizeof expected);
        std::memset(got, 0x5A, sizeof got);
        const bool expected_line = std::fgets(expected, sizeof expected, by_library) != nullptr;
        const bool got_line = nolibc::read_line(input, got, sizeof got) != nullptr;
        if (got_line != expected_line) {
            fail("the layer's read and fgets disagree on the end", read_count);
        }
        if (std::memcmp(got, expected, sizeof got) != 0) {
            fail("the layer's read differs from fgets'", read_count);
        }
        nulls += expected_line ? 0 : 1;
    }
    std::fclose(by_library);
    return 0;
}
