// The sort in its plainest form, on the calling thread: every item's whole key, then a stable
// sort by them. The reference that the parallel sort is checked against, byte for byte.
#include "tests/testing/StableSortOnOneThread.h"

#include <algorithm>
#include <cstring>

void StableSortOnOneThread(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator)
{
    std::vector<unsigned char> keys;
    std::vector<std::size_t> starts; // where each item's key begins in `keys`
    starts.reserve(items.size());
    for (const std::uint32_t item : items) {
        starts.push_back(keys.size());
        collator.AppendSortKey(textOf(item), keys);
    }
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto* key = reinterpret_cast<const char*>(keys.data());
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return std::strcmp(key + starts[a], key + starts[b]) < 0; });
    std::vector<std::uint32_t> sorted(items.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        sorted[k] = items[order[k]];
    items.swap(sorted);
}
