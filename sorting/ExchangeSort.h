// The alphabet's exchange sort: bytes in ascending order of their unsigned codes, with the
// loop counters and the last exchanged byte left as the plain double loop leaves them.
#pragma once

#include <cstdint>
#include <string>

struct ExchangeSortState {
    std::string Text;              // sorted in place
    std::int32_t Position = 0;     // outer counter, 1-based
    std::int32_t InnerPosition = 0;
    unsigned char SwapChar = 0;    // the larger byte of the last exchange
};

// Both sort only texts of two bytes or more and leave shorter ones, and the state, alone.

// The plain double loop: n(n-1)/2 comparisons. Kept as the reference for tests and benchmarks.
void ExchangeSortByDoubleLoop(ExchangeSortState& state);

// The same passes, the same result and the same end state, without visiting every pair.
void ExchangeSort(ExchangeSortState& state);
