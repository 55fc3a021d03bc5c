// The size of the pieces that the lists' storage grows by.
#pragma once

#include <cstddef>

// Large enough that a piece's bookkeeping is small beside it, small enough that a list's last,
// part-filled piece wastes little, and within what a two-byte offset can reach.
constexpr std::size_t ChunkBytes = 64 * 1024;
