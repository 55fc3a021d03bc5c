// The exchange sort of the alphabet: the bytes counted, and the double loop's last exchange
// found from each byte value's first and last places.
#include "ExchangeSort.h"

#include <algorithm>
#include <cstring>

// The double loop ends with the bytes in order; what is left to find is SwapChar, the larger
// byte of its last exchange. An exchange of bytes x > y is a crossing for every threshold t
// with y < t <= x, so the last exchange is the latest of the thresholds' last crossings, and
// its larger byte is the highest threshold that shares it.
//
// Seen through "below t or not", the run of the double loop is simple. Before the first byte
// of t or more nothing happens. From it on, every pass exchanges exactly once: the pass's
// first byte is not below t (a byte of t or more, or one an earlier pass put there), and it
// takes the next byte below t that no earlier pass took. Pass after pass takes the bytes below
// t that follow the first byte of t or more, in order, until none is left: the last crossing
// is pass number c (c the count of bytes below t, counted from 0) with the last byte below t,
// if that byte lies after the first byte of t or more. Passes grow with t, so the highest
// threshold with a crossing made the last exchange: a scan of first and last places suffices.
void ExchangeSort(ExchangeSortState& state)
{
    auto& text = state.Text;
    const auto length = static_cast<std::int32_t>(text.size());
    if (length < 2)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();

    // Counted in four tables, so that a byte repeated close by does not wait on its own count.
    std::size_t counts[4][256] = {};
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        ++counts[0][bytes[i]];
        ++counts[1][bytes[i + 1]];
        ++counts[2][bytes[i + 2]];
        ++counts[3][bytes[i + 3]];
    }
    for (; i < size; ++i)
        ++counts[0][bytes[i]];
    std::size_t count[256];
    int values = 0; // how many byte values occur
    for (int value = 0; value < 256; ++value) {
        count[value] = counts[0][value] + counts[1][value] + counts[2][value] + counts[3][value];
        values += count[value] > 0;
    }
    // First and last places, from each end until every value that occurs was seen: in most
    // texts every value occurs near both ends.
    std::size_t first[256] = {};
    std::size_t last[256] = {};
    bool seen[256] = {};
    for (int found = 0, k = 0; found < values; ++k)
        if (!seen[bytes[k]]) {
            seen[bytes[k]] = true;
            first[bytes[k]] = static_cast<std::size_t>(k);
            ++found;
        }
    std::fill(std::begin(seen), std::end(seen), false);
    for (std::size_t k = size, found = 0; found < static_cast<std::size_t>(values);)
        if (--k, !seen[bytes[k]]) {
            seen[bytes[k]] = true;
            last[bytes[k]] = k;
            ++found;
        }

    // From the highest value down: the first place of a byte of t or more, and whether any
    // byte below t lies after it.
    std::size_t firstAtLeast = size;
    for (int t = 255; t > 0; --t) {
        if (count[t] == 0)
            continue;
        firstAtLeast = std::min(firstAtLeast, first[t]);
        bool crossed = false;
        for (int below = 0; below < t && !crossed; ++below)
            crossed = count[below] > 0 && last[below] > firstAtLeast;
        if (crossed) {
            state.SwapChar = static_cast<unsigned char>(t);
            break;
        }
    }

    std::size_t at = 0;
    for (int value = 0; value < 256; ++value) {
        std::memset(text.data() + at, value, count[value]);
        at += count[value];
    }

    // Where the double loop leaves its counters. The inner one ends one past the length: for a
    // text of the counters' own limit that wraps round, as a 32-bit counter does.
    state.Position = length;
    state.InnerPosition = static_cast<std::int32_t>(static_cast<std::uint32_t>(length) + 1u);
}
