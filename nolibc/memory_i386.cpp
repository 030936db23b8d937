// SPDX-License-Identifier: MIT
// The four memory functions that GCC may call even in a freestanding
// program, for copies, clears and comparisons of structures. All four are
// written with the string instructions of the 80386, so that the compiler
// cannot turn them back into calls of themselves. Their parameters are the
// C library's, in its order.
extern "C" {

void* memcpy(void* destination, const void* source, __SIZE_TYPE__ count) // NOLINT(bugprone-easily-swappable-parameters)
{
    void* d = destination;
    asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

void* memmove(void* destination, const void* source, __SIZE_TYPE__ count)
{
    // Nothing to move: and the backward copy below would start one byte
    // before the destination.
    if (count == 0) {
        return destination;
    }
    if (destination <= source) {
        return memcpy(destination, source, count);
    }
    // Overlapping with the source below: copy backwards, from the last byte.
    char* d = static_cast<char*>(destination) + count - 1;
    const char* s = static_cast<const char*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
    return destination;
}

void* memset(void* destination, int value, __SIZE_TYPE__ count) // NOLINT(bugprone-easily-swappable-parameters)
{
    void* d = destination;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return destination;
}

// repe cmpsb stops after the first pair of bytes that differ, or after the
// last pair; either way the two pointers end one past that pair, which
// tells the result. With a count of 0 it compares nothing.
int memcmp(const void* first, const void* second, __SIZE_TYPE__ count)
{
    if (count == 0) {
        return 0;
    }
    const unsigned char* a = static_cast<const unsigned char*>(first);
    const unsigned char* b = static_cast<const unsigned char*>(second);
    asm volatile("repe cmpsb" : "+S"(a), "+D"(b), "+c"(count) : : "cc", "memory");
    if (a[-1] == b[-1]) {
        return 0;
    }
    return a[-1] < b[-1] ? -1 : 1;
}

} // extern "C"
