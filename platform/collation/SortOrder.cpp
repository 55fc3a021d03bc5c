#include "collation/SortOrder.h"

#include <algorithm>
#include <cstring>

namespace {

// The first 16 bytes of an item's key as two numbers, so that most comparisons, even of
// items that begin alike, touch no key at all.
struct Entry {
    std::uint64_t Head;
    std::uint64_t Next;
    std::uint32_t Index;
};

constexpr std::size_t WordBytes = sizeof(std::uint64_t);

// Bytes `from` … `from + 7` of a key of `length` bytes, big-endian, zeros past its end.
std::uint64_t WordOf(const unsigned char* key, std::size_t length, std::size_t from)
{
    std::uint64_t word = 0;
    for (std::size_t i = from; i < from + WordBytes; ++i)
        word = (word << 8) | (i < length ? key[i] : 0u);
    return word;
}

// A key's only 0 is its last byte: a word whose lowest byte is 0 holds the key's end.
bool HoldsEnd(std::uint64_t word) { return (word & 0xFF) == 0; }

} // namespace

std::vector<std::uint32_t> StableSortOrder(
    std::size_t count, const std::function<std::string_view(std::size_t)>& itemAt, LocaleCollator& collator)
{
    std::vector<unsigned char> keys;
    std::vector<std::size_t> keyStart(count);
    std::vector<Entry> entries(count);
    keys.reserve(count * 24);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t start = keys.size();
        collator.AppendSortKey(itemAt(i), keys);
        const std::size_t length = keys.size() - start;
        keyStart[i] = start;
        entries[i] = {WordOf(keys.data() + start, length, 0), WordOf(keys.data() + start, length, WordBytes),
            static_cast<std::uint32_t>(i)};
    }

    const unsigned char* const keyBytes = keys.data();
    // The index breaks every tie, which makes the order stable with an unstable sort.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.Head != b.Head)
            return a.Head < b.Head;
        if (!HoldsEnd(a.Head)) {
            if (a.Next != b.Next)
                return a.Next < b.Next;
            if (!HoldsEnd(a.Next)) {
                const int order = std::strcmp(reinterpret_cast<const char*>(keyBytes + keyStart[a.Index] + 2 * WordBytes),
                    reinterpret_cast<const char*>(keyBytes + keyStart[b.Index] + 2 * WordBytes));
                if (order != 0)
                    return order < 0;
            }
        }
        return a.Index < b.Index;
    });

    std::vector<std::uint32_t> order(count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = entries[k].Index;
    return order;
}
