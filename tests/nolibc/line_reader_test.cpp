// SPDX-License-Identifier: MIT
// The layer's line reads give exactly what the C library's fgets gives on
// the same bytes, however the kernel cuts them into pieces: here the bytes
// come through a pipe, one chunk at a time, each read getting one chunk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "stream.h"
#include "system_calls_for_tests.h"

namespace {

constexpr int LINE_SIZE = 80; // the probe's line buffer
constexpr char UNTOUCHED = 0x5A;

// What one call returned: nothing, or the whole line buffer after it.
struct line_read {
    bool returned_line;
    std::string buffer;

    bool operator==(const line_read& other) const
    {
        return returned_line == other.returned_line && buffer == other.buffer;
    }
};

void PrintTo(const line_read& r, std::ostream* os)
{
    *os << (r.returned_line ? "line " : "null ") << ::testing::PrintToString(r.buffer);
}

// Calls `read_one` until it returns nothing, and once more after that: the
// end of a file stays the end.
template <typename Read>
std::vector<line_read> all_reads(int size, Read read_one)
{
    std::vector<line_read> reads;
    int nulls = 0;
    while (nulls < 2 && reads.size() < 10000) {
        std::string buffer(static_cast<size_t>(size > 0 ? size : 1), UNTOUCHED);
        const bool returned = read_one(&buffer[0], size);
        reads.push_back({returned, buffer});
        nulls += returned ? 0 : 1;
    }
    return reads;
}

std::vector<line_read> reads_by_fgets(const std::string& bytes, int size)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    const std::vector<line_read> reads =
        all_reads(size, [&](char* line, int n) { return std::fgets(line, n, file) != nullptr; });
    std::fclose(file);
    return reads;
}

// Writes `bytes` into a pipe in chunks of the sizes given (the last one
// repeated), each only once the reader has taken all of the one before, so
// that every read the reader makes returns exactly one chunk.
class chunked_pipe {
public:
    chunked_pipe(const std::string& bytes, std::vector<size_t> chunk_sizes)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        read_fd_ = fds[0];
        writer_ = std::thread([this, bytes, chunk_sizes, write_fd = fds[1]] {
            size_t offset = 0;
            for (size_t i = 0; offset < bytes.size() && !done_; ++i) {
                const size_t chunk = std::min(chunk_sizes[std::min(i, chunk_sizes.size() - 1)],
                                              bytes.size() - offset);
                if (write(write_fd, bytes.data() + offset, chunk) != static_cast<ssize_t>(chunk)) {
                    break;
                }
                offset += chunk;
                int waiting = 1;
                while (!done_ && ioctl(write_fd, FIONREAD, &waiting) == 0 && waiting > 0) {
                    std::this_thread::yield();
                }
            }
            close(write_fd);
        });
    }

    ~chunked_pipe()
    {
        done_ = true;
        if (writer_.joinable()) {
            writer_.join();
        }
        close(read_fd_);
    }

    chunked_pipe(const chunked_pipe&) = delete;
    chunked_pipe& operator=(const chunked_pipe&) = delete;

    int read_fd() const { return read_fd_; }

private:
    int read_fd_ = -1;
    std::atomic<bool> done_{false};
    std::thread writer_;
};

std::vector<line_read> reads_by_layer(const std::string& bytes, int size, const std::vector<size_t>& chunks)
{
    chunked_pipe source(bytes, chunks);
    char buffer[4096];
    nolibc::stream input = nolibc::stream_on(source.read_fd(), false, buffer, sizeof buffer);
    const std::vector<line_read> reads =
        all_reads(size, [&](char* line, int n) { return nolibc::read_line(input, line, n) != nullptr; });
    EXPECT_FALSE(input.failed);
    return reads;
}

std::string repeated(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct bytes_case {
    const char* what;
    std::string bytes;
};

void PrintTo(const bytes_case& c, std::ostream* os)
{
    *os << c.what;
}

const std::string KERNEL_LINE = "Slot 2: da 8f 13 00 f4 00 00 00  XGA-2 Display Adapter\n";

const bytes_case BYTES_CASES[] = {
    {"empty", ""},
    {"one kernel line", KERNEL_LINE},
    {"a listing of 40 lines", repeated(KERNEL_LINE, 40)},
    {"no final line feed", KERNEL_LINE + "Slot 3: ff ff"},
    {"line feeds alone", "\n\n\n"},
    {"a line of 78 characters", std::string(78, 'a') + "\n" + KERNEL_LINE},
    {"a line of 79 characters", std::string(79, 'b') + "\n" + KERNEL_LINE},
    {"a line of 80 characters", std::string(80, 'c') + "\n" + KERNEL_LINE},
    {"a line of 500 characters, no line feed", std::string(500, 'd')},
    {"NUL bytes", std::string("Slot 1: da\0 8f\n\0\0\n\0", 20)},
    {"more than a buffer of 4096 bytes", repeated(std::string(100, 'e') + "\n", 50)},
};

const std::vector<std::vector<size_t>> CHUNKINGS = {
    {1}, {2}, {3}, {7}, {78}, {79}, {80}, {81}, {4096}, {5, 1, 300, 2, 79, 4096, 13},
};

class LayerLineReads : public ::testing::TestWithParam<bytes_case> {};

TEST_P(LayerLineReads, AreThoseOfTheLibrarysFgetsForEveryChunking)
{
    const bytes_case& c = GetParam();
    const std::vector<line_read> expected = reads_by_fgets(c.bytes, LINE_SIZE);
    for (const std::vector<size_t>& chunks : CHUNKINGS) {
        EXPECT_EQ(reads_by_layer(c.bytes, LINE_SIZE, chunks), expected)
            << "chunks of " << ::testing::PrintToString(chunks);
    }
}

INSTANTIATE_TEST_SUITE_P(Listings, LayerLineReads, ::testing::ValuesIn(BYTES_CASES));

// Random bytes, rich in line feeds and NULs, random line buffer sizes and
// random chunkings; a fixed seed keeps a failure reproducible.
TEST(LayerLineReads, AreThoseOfTheLibrarysFgetsOnRandomBytes)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(std::uniform_int_distribution<size_t>(0, 3000)(random), '\0');
        for (char& byte : bytes) {
            const unsigned pick = std::uniform_int_distribution<unsigned>(0, 9)(random);
            byte = pick == 0 ? '\n' : pick == 1 ? '\0' : static_cast<char>(random());
        }
        std::vector<size_t> chunks;
        for (int i = 0; i < 8; ++i) {
            chunks.push_back(std::uniform_int_distribution<size_t>(1, 200)(random));
        }
        const int size = std::uniform_int_distribution<int>(1, 120)(random);
        ASSERT_EQ(reads_by_layer(bytes, size, chunks), reads_by_fgets(bytes, size))
            << "round " << round << ", line buffer " << size << ", chunks "
            << ::testing::PrintToString(chunks);
    }
}

// A buffer of one byte takes the empty string and reads nothing; of none,
// nothing at all. The next read still starts at the first byte.
TEST(LayerLineReads, TinyBuffersAreThoseOfFgets)
{
    for (const int size : {0, 1}) {
        const std::vector<line_read> by_fgets = reads_by_fgets(KERNEL_LINE, size);
        chunked_pipe source(KERNEL_LINE, {4096});
        char buffer[4096];
        nolibc::stream input = nolibc::stream_on(source.read_fd(), false, buffer, sizeof buffer);
        char line[2] = {UNTOUCHED, UNTOUCHED};
        const bool returned = nolibc::read_line(input, line, size) != nullptr;
        EXPECT_EQ(returned, by_fgets.front().returned_line) << "size " << size;
        EXPECT_EQ(line[0], size == 1 ? '\0' : UNTOUCHED) << "size " << size;
        EXPECT_EQ(input.end, 0U) << "nothing is read for a buffer of " << size;
    }
}

// A read that fails in the middle of a line ends the reads there, as it does
// for the C library: fgets gives nothing for that line, though bytes of it
// had come in, and the stream is marked.
ssize_t read_then_fail(void* cookie, char* buffer, size_t size)
{
    auto* source = static_cast<std::pair<std::string, size_t>*>(cookie);
    if (source->second >= source->first.size()) {
        errno = EIO;
        return -1;
    }
    const size_t piece = std::min(size, source->first.size() - source->second);
    source->first.copy(buffer, piece, source->second);
    source->second += piece;
    return static_cast<ssize_t>(piece);
}

TEST(LayerLineReads, AReadThatFailsMidLineEndsTheReadsAsForFgets)
{
    const std::string listing = KERNEL_LINE + KERNEL_LINE;
    for (const size_t delivered : {size_t{10}, KERNEL_LINE.size(), KERNEL_LINE.size() + 10}) {
        std::pair<std::string, size_t> source(listing.substr(0, delivered), 0);
        std::FILE* by_library = fopencookie(&source, "r", cookie_io_functions_t{read_then_fail, nullptr, nullptr, nullptr});
        ASSERT_NE(by_library, nullptr);
        const std::vector<line_read> expected =
            all_reads(LINE_SIZE, [&](char* line, int n) { return std::fgets(line, n, by_library) != nullptr; });
        EXPECT_NE(std::ferror(by_library), 0);
        std::fclose(by_library);

        chunked_pipe pipe_source(listing, {4096});
        char buffer[4096];
        nolibc::stream input = nolibc::stream_on(pipe_source.read_fd(), false, buffer, sizeof buffer);
        fail_reads_after(static_cast<unsigned>(delivered));
        const std::vector<line_read> got =
            all_reads(LINE_SIZE, [&](char* line, int n) { return nolibc::read_line(input, line, n) != nullptr; });
        fail_reads_after(0);
        EXPECT_EQ(got, expected) << delivered << " bytes before the failure";
        EXPECT_TRUE(input.failed);
    }
}

// Once a file has ended it stays ended, as for the C library, even when it
// grows afterwards.
TEST(LayerLineReads, TheEndOfAFileStaysTheEnd)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    char buffer[4096];
    nolibc::stream input = nolibc::stream_on(fileno(file), false, buffer, sizeof buffer);
    char line[LINE_SIZE];
    EXPECT_EQ(nolibc::read_line(input, line, LINE_SIZE), nullptr);
    ASSERT_EQ(write(fileno(file), KERNEL_LINE.data(), KERNEL_LINE.size()), static_cast<ssize_t>(KERNEL_LINE.size()));
    lseek(fileno(file), 0, SEEK_SET);
    EXPECT_EQ(nolibc::read_line(input, line, LINE_SIZE), nullptr);
    std::fclose(file);
}

// A read that fails at once ends the listing: reading a directory fails as
// it does for the C library, and marks the stream.
TEST(LayerLineReads, AFailedReadGivesNothingAndMarksTheStream)
{
    const std::string directory = ::testing::TempDir();
    std::FILE* by_library = std::fopen(directory.c_str(), "r");
    ASSERT_NE(by_library, nullptr);
    char line[LINE_SIZE];
    EXPECT_EQ(std::fgets(line, LINE_SIZE, by_library), nullptr);
    EXPECT_NE(std::ferror(by_library), 0);
    std::fclose(by_library);

    const int fd = open(directory.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char buffer[4096];
    nolibc::stream input = nolibc::stream_on(fd, false, buffer, sizeof buffer);
    EXPECT_EQ(nolibc::read_line(input, line, LINE_SIZE), nullptr);
    EXPECT_TRUE(input.failed);
    close(fd);
}

} // namespace
