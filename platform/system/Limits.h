// The program's size limits, in one place because they depend on one another: each with why it
// is what it is, and the ties between them checked where they are defined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Limits {

// Item counts are ints to the program's code; one under the largest, so that a count can be
// tested against it before it grows.
inline constexpr std::size_t ItemCount = std::numeric_limits<int>::max() - 1;

// A string list's slot is 32 bits: below this it is the offset of a loaded item's first byte,
// from it on the number of an added item plus this.
inline constexpr std::uint32_t AddedItemSlot = std::uint32_t{1} << 31;

// The bytes a loaded file may hold: sizes are counted in 32 bits as the program's code counts
// them, and one is kept for the byte 0 after the last.
inline constexpr std::size_t FileBytes = std::numeric_limits<std::int32_t>::max() - 1;

// A caption's length: counted in 32 bits, as the program's code counts it.
inline constexpr std::size_t CaptionLength = std::numeric_limits<std::int32_t>::max();

// The exchange sort's loop counters, as the program's code declares them.
using ExchangeCounter = std::int32_t;

// Every loaded offset, the closing 0's included, lies below the added items' slots.
static_assert(FileBytes < AddedItemSlot);
// Every added item's number fits above them.
static_assert(ItemCount <= std::numeric_limits<std::uint32_t>::max() - AddedItemSlot + 1);
// The sort numbers the items in 32 bits.
static_assert(ItemCount <= std::numeric_limits<std::uint32_t>::max());
// A caption's length fits the exchange sort's counters: the outer one ends at the length, and
// the inner one one past it, which wraps round for a caption of this length as a 32-bit
// counter does.
static_assert(CaptionLength <= std::size_t{std::numeric_limits<ExchangeCounter>::max()});

} // namespace Limits
