#include "collation/StableSort.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The first 8 bytes of an item's key as one number, and the item's place in the input. Most
// items differ within them, so that most comparisons touch no key at all, and the whole key
// need not be kept.
struct Entry {
    std::uint32_t High; // key bytes 0 … 3, big-endian, zeros past the key's end
    std::uint32_t Low;  // key bytes 4 … 7
    std::uint32_t Index;

    std::uint64_t Head() const { return (std::uint64_t {High} << 32) | Low; }
    // A key's only 0 is its last byte: a head whose lowest byte is 0 holds the whole key.
    bool HoldsWholeKey() const { return (Low & 0xFF) == 0; }
};
static_assert(sizeof(Entry) == 12);

constexpr std::size_t HeadBytes = 8;

std::uint32_t WordOf(const std::vector<unsigned char>& key, std::size_t from)
{
    std::uint32_t word = 0;
    for (std::size_t i = from; i < from + 4; ++i)
        word = (word << 8) | (i < key.size() ? key[i] : 0u);
    return word;
}

// The index breaks every tie, which makes the order stable with an unstable sort.
struct HeadOrder {
    bool operator()(const Entry& a, const Entry& b) const
    {
        return a.Head() != b.Head() ? a.Head() < b.Head() : a.Index < b.Index;
    }
};

// Entries whose heads are equal and do not hold their whole keys: their keys are made again,
// whole, and the run sorted by the bytes after the head.
void SortRunByWholeKeys(Entry* run, std::size_t length, const std::function<std::string_view(std::uint32_t)>& textOf,
    const std::vector<std::uint32_t>& items, LocaleCollator& collator)
{
    std::vector<unsigned char> keys;
    std::vector<std::pair<std::size_t, std::uint32_t>> members(length); // where its key starts, its index
    for (std::size_t k = 0; k < length; ++k) {
        members[k] = {keys.size(), run[k].Index};
        collator.AppendSortKey(textOf(items[run[k].Index]), keys);
    }
    const auto* rest = reinterpret_cast<const char*>(keys.data()) + HeadBytes;
    std::sort(members.begin(), members.end(), [rest](const auto& a, const auto& b) {
        const int order = std::strcmp(rest + a.first, rest + b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    for (std::size_t k = 0; k < length; ++k)
        run[k].Index = members[k].second;
}

} // namespace

void StableSort(std::vector<std::uint32_t>& items, const std::function<std::string_view(std::uint32_t)>& textOf,
    LocaleCollator& collator)
{
    const std::size_t count = items.size();
    if (count < 2)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc(); // more than the entries can number

    std::vector<Entry> entries(count);
    std::vector<unsigned char> key;
    for (std::size_t i = 0; i < count; ++i) {
        key.clear();
        collator.AppendSortKey(textOf(items[i]), key);
        entries[i] = {WordOf(key, 0), WordOf(key, 4), static_cast<std::uint32_t>(i)};
    }
    std::sort(entries.begin(), entries.end(), HeadOrder());

    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin + 1;
        while (end < count && entries[end].Head() == entries[begin].Head())
            ++end;
        if (end - begin >= 2 && !entries[begin].HoldsWholeKey())
            SortRunByWholeKeys(entries.data() + begin, end - begin, textOf, items, collator);
        begin = end;
    }

    // The handles in their new order, passed through the entries so as to need no third array.
    for (Entry& entry : entries)
        entry.Index = items[entry.Index];
    for (std::size_t k = 0; k < count; ++k)
        items[k] = entries[k].Index;
}
