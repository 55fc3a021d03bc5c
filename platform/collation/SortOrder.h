// Sorting by sort keys made once per item, keeping the order of equal items.
#pragma once

#include "collation/LocaleCollator.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The permutation that puts `count` items (itemAt(0) … itemAt(count - 1)) in ascending
// order: element k is the index of the item that sorts k-th. Items the collator finds
// equal keep their order. The keys are freed before it returns.
std::vector<std::uint32_t> StableSortOrder(
    std::size_t count, const std::function<std::string_view(std::size_t)>& itemAt, LocaleCollator& collator);
