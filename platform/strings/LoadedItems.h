// Where the items of loaded text begin, by the load's line rules, found on several threads
// for a large text: a line ends at CR, LF or CR LF, and a final line end adds no empty item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The offset of each item of text[0, size), in order; each item's line end gets a 0 written
// over its first byte. text[size] must be a 0, and text[0, size) must hold none. More than
// `maxCount` items, or too little memory, throws std::bad_alloc and leaves the text as it was.
// The text is split on every usable core, but on fewer threads when they would get less than
// half a megabyte each (ShareWorkOnCores).
std::vector<std::uint32_t> SplitLoadedItems(char* text, std::size_t size, std::size_t maxCount);
