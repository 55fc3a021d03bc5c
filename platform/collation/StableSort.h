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
// equal keep their order. A list of fewer than 32 K items is sorted on the calling thread with
// 12 bytes an item and no tables. A larger one has its keys made on every core the process may
// use, each thread with its own copy of `collator`; the threads end before it returns, and an
// error on any of them (std::bad_alloc) is raised here, with `items` as they were. Besides
// `items` it then needs 10 bytes an item until the items are in buckets and 8 after, 640 KB of
// bucket tables, and the keys of the largest group of items whose heads tie (six key bytes
// after any start all items share), with 32 bytes an item of that group, on one thread or
// spread over all. When the handles rise, as a list's do right after its load, the sort takes
// `items` over (it is empty until the sort returns it, sorted or as it was), gives back its
// pages to the system as they are read and takes them again as the sorted handles are written,
// the entries' given back in turn: at its peak the sort then holds about 6 bytes an item more
// than `items` alone. The order is exactly that of a stable sort by every item's whole key.
void StableSort(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator);
// The same on at most `threads` threads.
void StableSort(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator, unsigned threads);
