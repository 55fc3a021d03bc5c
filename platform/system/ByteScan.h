// Where the first of a few given bytes lies in a run of bytes: the scan the line readers
// run over every byte, sixteen bytes at a time where the processor has SSE2.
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
    // Lines are short, and a missed branch per byte costs more than the wider compare.
    for (; size - offset >= 16; offset += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Wanted)))), ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return offset + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (offset < size && ((at[offset] != Wanted) && ...))
        ++offset;
    return offset;
}
