// The alphabet's exchange sort: bytes in ascending order of their unsigned codes, with the
// loop counters and the last exchanged byte left as the plain double loop leaves them.
#pragma once

#include "system/Limits.h"

#include <cstdint>
#include <string>

struct ExchangeSortState {
    std::string Text;                     // sorted in place
    Limits::ExchangeCounter Position = 0; // outer counter, 1-based
    Limits::ExchangeCounter InnerPosition = 0;
    unsigned char SwapChar = 0; // the larger byte of the last exchange
};

// The plain double loop's result and end state (SwapChar above all, which depends on the order
// of every exchange), found from each byte value's count and its first and last places, in three
// passes over the text: one to count, scans from each end that stop once every value that occurs
// was seen, and one that writes the bytes back in order. No extra memory beyond a few tables. A
// text shorter than two bytes, and the state, are left alone.
void ExchangeSort(ExchangeSortState& state);
