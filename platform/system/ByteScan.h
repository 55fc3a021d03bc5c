// Where the first of a few given bytes lies in a run of bytes: the scan the line readers
// run over every byte, thirty-two bytes at a time where the processor has SSE2.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The offset of the first byte in at[0, size) that is one of `Wanted`, or size.
template <char... Wanted>
inline std::size_t FirstOf(const char* at, std::size_t size)
{
    std::size_t offset = 0;
#if defined(__SSE2__)
    // Thirty-two bytes a step: most lines end within the first, so that how long a line is
    // rarely decides a branch (one step of sixteen took a third longer over a million terms).
    const auto hits = [&](std::size_t from) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + from));
        __m128i found = _mm_setzero_si128();
        ((found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(Wanted)))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(found));
    };
    for (; size - offset >= 32; offset += 32) {
        if (const unsigned mask = hits(offset) | hits(offset + 16) << 16)
            return offset + static_cast<std::size_t>(__builtin_ctz(mask));
    }
    if (size - offset >= 16) {
        if (const unsigned mask = hits(offset))
            return offset + static_cast<std::size_t>(__builtin_ctz(mask));
        offset += 16;
    }
#endif
    while (offset < size && ((at[offset] != Wanted) && ...))
        ++offset;
    return offset;
}
