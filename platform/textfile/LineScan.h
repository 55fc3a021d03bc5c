// The reader's scan for the bytes its line rules look at (LF, CR, Ctrl-Z), inline because
// it runs once a line and lines are short.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LineScan {

constexpr char LineFeed = 10;
constexpr char CarriageReturn = 13;
constexpr char EndOfText = 26; // Ctrl-Z

inline bool IsSpecial(char c) { return c == LineFeed || c == CarriageReturn || c == EndOfText; }

// Where the first LF, CR or Ctrl-Z in at[0, size) is, or size.
inline std::size_t SpecialOffset(const char* at, std::size_t size)
{
    std::size_t offset = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a missed branch per byte costs more than the wider compare.
    const __m128i lf = _mm_set1_epi8(LineFeed);
    const __m128i cr = _mm_set1_epi8(CarriageReturn);
    const __m128i eot = _mm_set1_epi8(EndOfText);
    for (; size - offset >= 16; offset += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)),
                                          _mm_cmpeq_epi8(block, eot));
        if (const int mask = _mm_movemask_epi8(hits))
            return offset + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (offset < size && !IsSpecial(at[offset]))
        ++offset;
    return offset;
}

} // namespace LineScan
