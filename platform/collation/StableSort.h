// Sorting by the collator's sort keys, made once per item, keeping the order of equal items.
#pragma once

#include "collation/LocaleCollator.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The text of an item's handle. Called from several threads at once.
using TextOf = std::function<std::string_view(std::uint32_t)>;

// Puts `items`, handles of texts, in ascending order of their texts. Items the collator finds
// equal keep their order. Keys are made on every core the process may use, each thread with
// its own copy of `collator`; the threads end before it returns, and an error on any of them
// (std::bad_alloc) is raised here, with `items` as they were. Besides `items` it needs 12 bytes
// an item, about 1 MB of bucket tables, and on each thread the keys of the largest group of
// items whose keys begin with the same 8 bytes, with 32 bytes an item of that group. The order is exactly
// StableSortOnOneThread's.
void StableSort(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator);
// The same on at most `threads` threads.
void StableSort(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator, unsigned threads);

// The same order, found on the calling thread alone by the plainest form of the method; kept
// as the reference that the parallel sort is tested against.
void StableSortOnOneThread(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator);
