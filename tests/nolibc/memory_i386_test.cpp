// SPDX-License-Identifier: MIT
// The layer's memory functions as the program for the 80386 has them, built
// as it is built: each does what the C library's does, on counts from 0 up
// and on overlapping copies both ways, and none leaves the direction flag
// set. A program of its own, with no test framework: it prints each case
// that fails and exits with 1, or exits with 0.
#include <cstdio>

extern "C" {
void* memcpy(void* destination, const void* source, __SIZE_TYPE__ count);
void* memmove(void* destination, const void* source, __SIZE_TYPE__ count);
void* memset(void* destination, int value, __SIZE_TYPE__ count);
int memcmp(const void* first, const void* second, __SIZE_TYPE__ count);
}

namespace {

constexpr unsigned BUFFER_SIZE = 96;
constexpr unsigned DIRECTION_FLAG = 0x400;
constexpr unsigned COUNTS[] = {0, 1, 2, 7, 31, 64};

int failures = 0;

void expect(bool holds, const char* what, unsigned count)
{
    if (!holds) {
        std::printf("failed: %s, count %d\n", what, static_cast<int>(count));
        ++failures;
    }
}

unsigned flags()
{
    unsigned value = 0;
    asm volatile("pushfl\n\tpopl %0" : "=r"(value));
    return value;
}

// Bytes that differ from place to place and from one fill to the next.
void fill(unsigned char* bytes, unsigned seed)
{
    for (unsigned i = 0; i < BUFFER_SIZE; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + seed);
    }
}

bool same(const unsigned char* a, const unsigned char* b)
{
    for (unsigned i = 0; i < BUFFER_SIZE; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// What memmove must leave: the bytes copied through a buffer of their own.
void moved_by_hand(unsigned char* bytes, unsigned to, unsigned from, unsigned count)
{
    unsigned char between[BUFFER_SIZE];
    for (unsigned i = 0; i < count; ++i) {
        between[i] = bytes[from + i];
    }
    for (unsigned i = 0; i < count; ++i) {
        bytes[to + i] = between[i];
    }
}

void check_copies(unsigned count)
{
    unsigned char source[BUFFER_SIZE];
    unsigned char copy[BUFFER_SIZE];
    unsigned char expected[BUFFER_SIZE];
    fill(source, 1);
    fill(copy, 2);
    fill(expected, 2);
    for (unsigned i = 0; i < count; ++i) {
        expected[8 + i] = source[i];
    }
    expect(memcpy(copy + 8, source, count) == copy + 8, "memcpy returns its destination", count);
    expect(same(copy, expected), "memcpy copies the count and no more", count);

    unsigned char value[BUFFER_SIZE];
    fill(value, 3);
    fill(expected, 3);
    for (unsigned i = 0; i < count; ++i) {
        expected[4 + i] = 0xA5;
    }
    expect(memset(value + 4, 0x1A5, count) == value + 4, "memset returns its destination", count);
    expect(same(value, expected), "memset sets the count to the value's low byte", count);
}

void check_moves(unsigned count)
{
    // Up and down by less than the count, so that source and destination
    // overlap, and apart.
    const unsigned moves[][2] = {{3, 0}, {0, 3}, {1, 0}, {0, 1}, {BUFFER_SIZE - count, 0}};
    for (const auto& move : moves) {
        unsigned char bytes[BUFFER_SIZE];
        unsigned char expected[BUFFER_SIZE];
        fill(bytes, 4);
        fill(expected, 4);
        moved_by_hand(expected, move[0], move[1], count);
        expect(memmove(bytes + move[0], bytes + move[1], count) == bytes + move[0],
               "memmove returns its destination", count);
        expect(same(bytes, expected), move[0] > move[1] ? "memmove up" : "memmove down", count);
        expect((flags() & DIRECTION_FLAG) == 0, "memmove leaves the direction flag clear", count);
    }
}

void check_comparisons(unsigned count)
{
    unsigned char a[BUFFER_SIZE];
    unsigned char b[BUFFER_SIZE];
    fill(a, 5);
    fill(b, 5);
    // Past the count, bytes differ, and do not count.
    b[count] = static_cast<unsigned char>(a[count] + 1);
    expect(memcmp(a, b, count) == 0, "memcmp of equal bytes is 0", count);
    if (count == 0) {
        return;
    }
    // The last byte compared decides, as unsigned bytes: 0x80 is above 0x7f.
    a[count - 1] = 0x80;
    b[count - 1] = 0x7F;
    expect(memcmp(a, b, count) > 0, "memcmp of a greater byte is positive", count);
    expect(memcmp(b, a, count) < 0, "memcmp of a lesser byte is negative", count);
    // The first difference decides, not a later one.
    a[0] = 0x01;
    b[0] = 0x02;
    expect(memcmp(a, b, count) < 0, "memcmp is decided by the first difference", count);
}

} // namespace

int main()
{
    for (const unsigned count : COUNTS) {
        check_copies(count);
        check_moves(count);
        check_comparisons(count);
    }
    if (failures == 0) {
        std::printf("the memory functions do what the C library's do\n");
    }
    return failures == 0 ? 0 : 1;
}
