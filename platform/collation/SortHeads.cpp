// The sort's first step: every item's key made, and its head (the six key bytes after any
// start all items share) kept in its entry and bucket.
#include "collation/SortEntries.h"

#include <algorithm>

namespace sortsteps {

SharedStart SampledStart(const std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator)
{
    constexpr std::size_t Samples = 64;
    const std::size_t count = items.size();
    SharedStart start;
    std::vector<unsigned char> key;
    for (std::size_t s = 0; s < std::min(Samples, count); ++s) {
        key.clear();
        collator.AppendSortKey(textOf(items[count * s / std::min(Samples, count)]), key);
        key.pop_back(); // its 0
        if (s == 0)
            start.bytes = key;
        const auto differ = std::mismatch(start.bytes.begin(), start.bytes.end(), key.begin(), key.end());
        start.bytes.erase(differ.first, start.bytes.end());
    }
    return start;
}

void MakeHeads(Entry* entries, Bucket* buckets, std::size_t begin, std::size_t end, const Context& context,
    PagesOnLoan<std::uint32_t>* handles, const SharedStart& start, LocaleCollator& collator, std::size_t& made,
    std::atomic<bool>& stop)
{
    std::vector<unsigned char> key;
    const std::size_t at = start.bytes.size();
    std::size_t next = begin;
    const auto makeHead = [&](std::size_t i, std::uint32_t handle) {
        key.clear();
        collator.AppendSortKey(context.textOf(handle), key);
        if (at > 0 && (!start.Begins(key) || stop.load(std::memory_order_relaxed))) {
            stop = true;
            return false;
        }
        buckets[i] = static_cast<Bucket>(ByteOf(key, at) << 8 | ByteOf(key, at + 1));
        entries[i] = {WordOf(key, at + 2), context.refs.RefOf(i, handle)};
        next = i + 1;
        return true;
    };
    try {
        // Once in their entries, the handles are not read again.
        if (context.refs.AreHandles())
            handles->Consume(begin, end, ItemsPerSlice, makeHead);
        else
            for (std::size_t i = begin; i < end && makeHead(i, context.refs.items[i]); ++i) {}
    } catch (...) {
        made = next;
        throw;
    }
    made = next;
}

} // namespace sortsteps
