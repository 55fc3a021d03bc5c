// The term sort's order found the plainest way, on the calling thread: the reference the
// parallel sort is checked against, byte for byte.
#pragma once

#include "collation/LocaleCollator.h"
#include "collation/StableSort.h"

#include <cstdint>
#include <vector>

// Puts `items` in StableSort's order: ascending by every item's whole sort key, items with
// equal keys in their first order.
void StableSortOnOneThread(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator);
