// The sort of a list too small for a second thread: no bucket tables, eight key bytes an
// entry, and ties sorted by whole keys.
#include "collation/SortEntries.h"

#include <algorithm>

namespace sortsteps {

void SortSmallList(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator)
{
    struct SmallEntry {
        std::uint32_t high, low; // key bytes 0 … 7, big-endian, zeros past the key's end
        std::uint32_t Ref;
    };
    constexpr std::size_t SmallHead = 8;
    const Context context{{items.data()}, textOf, 0};
    std::vector<SmallEntry> entries(items.size());
    std::vector<unsigned char> key;
    for (std::size_t i = 0; i < items.size(); ++i) {
        key.clear();
        collator.AppendSortKey(textOf(items[i]), key);
        entries[i] = {WordOf(key, 0), WordOf(key, 4), static_cast<std::uint32_t>(i)};
    }
    std::sort(entries.begin(), entries.end(), [](const SmallEntry& a, const SmallEntry& b) {
        return a.high != b.high ? a.high < b.high : a.low != b.low ? a.low < b.low : a.Ref < b.Ref;
    });
    RunScratch scratch;
    for (auto run = entries.begin(); run < entries.end();) {
        auto runEnd = run + 1;
        while (runEnd < entries.end() && runEnd->high == run->high && runEnd->low == run->low)
            ++runEnd;
        // A key's only 0 is its last byte: a head whose lowest byte is 0 ends the whole key.
        if (runEnd - run >= 2 && (run->low & 0xFF) != 0)
            SortRunByWholeKeys(&*run, static_cast<std::size_t>(runEnd - run), SmallHead, context, collator, scratch);
        run = runEnd;
    }
    // The handles in their new order, through the entries' own room.
    for (auto& entry : entries)
        entry.high = items[entry.Ref];
    for (std::size_t k = 0; k < items.size(); ++k)
        items[k] = entries[k].high;
}

} // namespace sortsteps
