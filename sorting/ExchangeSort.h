// The alphabet's exchange sort: bytes in ascending order of their unsigned codes, with the
// loop counters and the last exchanged byte left as the plain double loop leaves them.
#pragma once

#include <cstdint>
#include <string>

struct ExchangeSortState {
    std::string Text;          // sorted in place
    std::int32_t Position = 0; // outer counter, 1-based
    std::int32_t InnerPosition = 0;
    unsigned char SwapChar = 0; // the larger byte of the last exchange
};

// Both sort only texts of two bytes or more and leave shorter ones, and the state, alone.

// The plain double loop: n(n-1)/2 comparisons. It is the definition of the end state, SwapChar
// above all, which depends on the order of every exchange; kept only as the oracle that tests
// and benchmarks check the fast form against, since on a label of a megabyte it would take
// hours.
void ExchangeSortByDoubleLoop(ExchangeSortState& state);

// The same result and the same end state, found from each byte value's count and its first
// and last places, in three passes over the text: one to count, scans from each end that stop
// once every value that occurs was seen, and one that writes the bytes back in order. No extra
// memory beyond a few tables.
void ExchangeSort(ExchangeSortState& state);
