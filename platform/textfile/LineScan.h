// The bytes the reader's line rules look at (LF, CR, Ctrl-Z), and the scan for them.
#pragma once

#include "system/ByteScan.h"

#include <cstddef>

namespace LineScan {

constexpr char LineFeed = 10;
constexpr char CarriageReturn = 13;
constexpr char EndOfText = 26; // Ctrl-Z

// Where the first LF, CR or Ctrl-Z in at[0, size) is, or size.
inline std::size_t SpecialOffset(const char* at, std::size_t size)
{
    return FirstOf<LineFeed, CarriageReturn, EndOfText>(at, size);
}

} // namespace LineScan
