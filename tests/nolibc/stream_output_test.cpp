// SPDX-License-Identifier: MIT
// The layer's buffered standard output: a report leaves in a single write,
// a short write is continued where it stopped, and a failed one is reported.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "stream.h"
#include "system_calls_for_tests.h"

namespace {

// Rewinds the descriptor first, since writing left its offset behind the data, and reads until
// read returns 0 or an error. The offset then stands at the end.
std::string contents_of(int fd)
{
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

// The numbers count up, so a piece lost, repeated or out of place changes the text. The last
// number may be cut: a length of 5 gives "0", a line feed and "1 2".
std::string numbered_text(size_t length)
{
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        text += std::to_string(i) + (i % 9 == 0 ? "\n" : " ");
    }
    return text.substr(0, length);
}

class LayerOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
    }
    void TearDown() override
    {
        // The limit belongs to the whole process, not to the fixture, and would shorten the writes
        // of later tests.
        limit_each_write_to(0);
        std::fclose(file_);
    }
    int fd() const { return fileno(file_); }

private:
    std::FILE* file_ = nullptr;
};

TEST_F(LayerOutput, TextThatFitsTheBufferLeavesInOneWrite)
{
    char buffer[4096];
    nolibc::stream output = nolibc::stream_on(fd(), true, buffer, sizeof buffer);
    // Exactly as long as the buffer, so even filling its last byte must not cause a write.
    const std::string text = numbered_text(sizeof buffer);
    // The counter is not reset between tests, so only the difference counts.
    const unsigned calls_before = write_calls_made();
    // 4096 is 110 times 37 plus 26: 110 whole pieces and a last one of 26 bytes.
    for (size_t at = 0; at < text.size(); at += 37) {
        const std::string piece = text.substr(at, 37);
        nolibc::write_text(output, piece.data(), static_cast<unsigned>(piece.size()));
    }
    EXPECT_EQ(write_calls_made(), calls_before) << "nothing is written before the flush";
    EXPECT_TRUE(nolibc::flush_output(output));
    EXPECT_EQ(write_calls_made(), calls_before + 1);
    EXPECT_EQ(contents_of(fd()), text);
    EXPECT_FALSE(output.failed);
}

TEST_F(LayerOutput, ShortWritesAreContinuedAndTheBufferRefilled)
{
    // Limits below, equal to and above the buffer's 64 bytes.
    for (const unsigned limit : {1U, 7U, 64U, 100U}) {
        ASSERT_EQ(ftruncate(fd(), 0), 0);
        // ftruncate leaves the offset where it was; without this, the next round would write
        // behind a gap of zero bytes.
        lseek(fd(), 0, SEEK_SET);
        limit_each_write_to(limit);
        char buffer[64];
        nolibc::stream output = nolibc::stream_on(fd(), true, buffer, sizeof buffer);
        const std::string text = numbered_text(1000);
        nolibc::write_text(output, text.data(), static_cast<unsigned>(text.size()));
        EXPECT_TRUE(nolibc::flush_output(output)) << "writes of " << limit;
        EXPECT_EQ(contents_of(fd()), text) << "writes of " << limit;
        EXPECT_FALSE(output.failed);
    }
}

TEST(LayerOutputFailure, AFailedWriteIsReportedAndDropsWhatWasPending)
{
    // Opening this device succeeds, but each write to it fails for want of space.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    char buffer[64];
    nolibc::stream output = nolibc::stream_on(full, true, buffer, sizeof buffer);
    nolibc::write_text(output, "a report\n", 9);
    EXPECT_FALSE(nolibc::flush_output(output));
    EXPECT_TRUE(output.failed);
    EXPECT_EQ(output.end, 0U);
    close(full);

    // The same number, now closed, makes the write fail for another reason, a bad descriptor.
    nolibc::stream closed = nolibc::stream_on(full, true, buffer, sizeof buffer);
    nolibc::write_text(closed, "a report\n", 9);
    EXPECT_FALSE(nolibc::flush_output(closed)) << "a closed descriptor";
    EXPECT_TRUE(closed.failed);
}

} // namespace
