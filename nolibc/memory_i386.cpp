// SPDX-License-Identifier: MIT
// The four memory functions that GCC may call even in a freestanding
// program, for copies and clears of structures. Written with the string
// instructions of the 80386, so that the compiler cannot turn them back into
// calls of themselves. Their parameters are the C library's, in its order.
extern "C" {

void* memcpy(void* destination, const void* source, __SIZE_TYPE__ count) // NOLINT(bugprone-easily-swappable-parameters)
{
    void* d = destination;
    asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

void* memmove(void* destination, const void* source, __SIZE_TYPE__ count)
{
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

int memcmp(const void* first, const void* second, __SIZE_TYPE__ count)
{
    const unsigned char* a = static_cast<const unsigned char*>(first);
    const unsigned char* b = static_cast<const unsigned char*>(second);
    for (__SIZE_TYPE__ i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

} // extern "C"
