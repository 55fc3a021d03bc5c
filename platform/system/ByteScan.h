// Where the first of a few given bytes lies in a run of bytes: the scan the line readers
// run over every byte, thirty-two bytes at a time where the processor has SSE2.
#pragma once

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The offset of the first byte in at[0, size) that is one of `Wanted`, or size.
template <char... Wanted>
inline std::size_t FirstOf(const char* at, std::size_t size)
{
    const auto wanted = [](char byte) { return ((byte == Wanted) || ...); };
    std::size_t offset = 0;
#if defined(__SSE2__)
    // With three bytes or more, every byte up to the highest of them is a candidate, found by
    // two steps instead of a compare for each and their ors: the next line's scan waits on
    // this one's result, so that each step less counts once a line. A candidate that is none
    // of them (a tab, say) is looked at and passed over.
    constexpr bool byRange = sizeof...(Wanted) > 2;
    constexpr char highest = std::max({static_cast<unsigned char>(Wanted)...});
    const auto hits = [&](std::size_t from) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + from));
        __m128i found = _mm_setzero_si128();
        if constexpr (byRange)
            found = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(highest)), block);
        else
            ((found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(Wanted)))), ...);
        return static_cast<unsigned>(_mm_movemask_epi8(found));
    };
    // The first candidate in `mask`, from `from`, that is one of `Wanted`; size when none is.
    const auto first = [&](std::size_t from, unsigned mask) {
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t found = from + static_cast<std::size_t>(__builtin_ctz(mask));
            if (!byRange || wanted(at[found]))
                return found;
        }
        return size;
    };
    // Thirty-two bytes a step: most lines end within the first, so that how long a line is
    // rarely decides a branch (one step of sixteen took a third longer over a million terms).
    for (; size - offset >= 32; offset += 32) {
        if (const unsigned mask = hits(offset) | hits(offset + 16) << 16)
            if (const std::size_t found = first(offset, mask); found != size)
                return found;
    }
    if (size - offset >= 16) {
        if (const unsigned mask = hits(offset))
            if (const std::size_t found = first(offset, mask); found != size)
                return found;
        offset += 16;
    }
#endif
    while (offset < size && !wanted(at[offset]))
        ++offset;
    return offset;
}
