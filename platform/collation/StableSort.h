// Sorting by the collator's sort keys, made once per item, keeping the order of equal items.
#pragma once

#include "collation/LocaleCollator.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Puts `items`, handles of texts (textOf(handle) is the text), in ascending order of their
// texts. Items the collator finds equal keep their order. Besides `items` it needs 12 bytes
// an item, and the keys of the largest group of items whose keys begin with the same 8 bytes.
void StableSort(std::vector<std::uint32_t>& items, const std::function<std::string_view(std::uint32_t)>& textOf,
    LocaleCollator& collator);

