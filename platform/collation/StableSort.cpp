// The sort on every usable core: keys made in parallel, entries put in buckets by the start of
// their keys, and the buckets sorted in parallel, each by the heads and then, for tied heads,
// by whole keys.
#include "collation/StableSort.h"

#include "system/Workers.h"

#include <algorithm>
#include <array>
#include <atomic>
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

    std::uint64_t Head() const { return (std::uint64_t{High} << 32) | Low; }
    // A key's only 0 is its last byte: a head whose lowest byte is 0 holds the whole key.
    bool HoldsWholeKey() const { return (Low & 0xFF) == 0; }
    // The bucket: the key's first two bytes, which tell apart the first letter or two.
    std::size_t Bucket() const { return High >> 16; }
};
static_assert(sizeof(Entry) == 12);

constexpr std::size_t HeadBytes = 8;
constexpr std::size_t Buckets = 1 << 16;
// Fewer items than this a thread are not worth a thread's start.
constexpr std::size_t ItemsPerThread = 16 * 1024;

std::uint32_t WordOf(const std::vector<unsigned char>& key, std::size_t from)
{
    std::uint32_t word = 0;
    for (std::size_t i = from; i < from + 4; ++i)
        word = (word << 8) | (i < key.size() ? key[i] : 0u);
    return word;
}

// The index breaks every tie: the order is then one and the same whatever sorts the entries,
// and stable.
struct HeadOrder {
    bool operator()(const Entry& a, const Entry& b) const
    {
        return a.Head() != b.Head() ? a.Head() < b.Head() : a.Index < b.Index;
    }
};

struct Context {
    const std::vector<std::uint32_t>& items;
    const TextOf& textOf;
    std::string_view TextAt(std::uint32_t index) const { return textOf(items[index]); }
};

void MakeHeads(Entry* entries, std::size_t begin, std::size_t end, const Context& context, LocaleCollator& collator)
{
    std::vector<unsigned char> key;
    for (std::size_t i = begin; i < end; ++i) {
        key.clear();
        collator.AppendSortKey(context.TextAt(static_cast<std::uint32_t>(i)), key);
        entries[i] = {WordOf(key, 0), WordOf(key, 4), static_cast<std::uint32_t>(i)};
    }
}

// What a thread reuses from one run of tied heads to the next.
struct RunScratch {
    struct Member {
        std::string_view text;
        std::uint32_t index;
        std::size_t key; // where its key starts in `keys`
    };
    std::vector<Member> members;
    std::vector<unsigned char> keys;
};

// Entries whose heads are equal and do not hold their whole keys, sorted by the bytes of their
// whole keys after the head. Items of the same bytes have the same key: it is made once for
// them all, which matters for lists that repeat an item many times.
void SortRunByWholeKeys(Entry* run, std::size_t length, const Context& context, LocaleCollator& collator,
    RunScratch& scratch)
{
    auto& members = scratch.members;
    members.resize(length);
    for (std::size_t k = 0; k < length; ++k)
        members[k] = {context.TextAt(run[k].Index), run[k].Index, 0};
    std::sort(members.begin(), members.end(),
        [](const auto& a, const auto& b) { return a.text != b.text ? a.text < b.text : a.index < b.index; });
    auto& keys = scratch.keys;
    keys.clear();
    for (std::size_t k = 0; k < length; ++k) {
        if (k > 0 && members[k].text == members[k - 1].text) {
            members[k].key = members[k - 1].key;
            continue;
        }
        members[k].key = keys.size();
        collator.AppendSortKey(members[k].text, keys);
    }
    const auto* rest = reinterpret_cast<const char*>(keys.data()) + HeadBytes;
    std::sort(members.begin(), members.end(), [rest](const auto& a, const auto& b) {
        const int order = a.key == b.key ? 0 : std::strcmp(rest + a.key, rest + b.key);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    for (std::size_t k = 0; k < length; ++k)
        run[k].Index = members[k].index;
}

// Sorts entries already in their bucket, whole, runs of tied heads included.
void SortBucket(Entry* begin, Entry* end, const Context& context, LocaleCollator& collator, RunScratch& scratch)
{
    std::sort(begin, end, HeadOrder());
    for (Entry* run = begin; run < end;) {
        Entry* runEnd = run + 1;
        while (runEnd < end && runEnd->Head() == run->Head())
            ++runEnd;
        if (runEnd - run >= 2 && !run->HoldsWholeKey())
            SortRunByWholeKeys(run, static_cast<std::size_t>(runEnd - run), context, collator, scratch);
        run = runEnd;
    }
}

// Moves every entry into its bucket, in place (American flag sort); returns where each bucket
// begins, and the end after the last.
std::vector<std::size_t> PutInBuckets(std::vector<Entry>& entries)
{
    std::vector<std::size_t> starts(Buckets + 1, 0);
    for (const Entry& entry : entries)
        ++starts[entry.Bucket() + 1];
    for (std::size_t b = 0; b < Buckets; ++b)
        starts[b + 1] += starts[b];
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t b = 0; b < Buckets; ++b) {
        const std::size_t end = starts[b + 1];
        while (next[b] < end) {
            Entry entry = entries[next[b]];
            // Swap the entry home until one that belongs here comes back.
            for (std::size_t home = entry.Bucket(); home != b; home = entry.Bucket())
                std::swap(entry, entries[next[home]++]);
            entries[next[b]++] = entry;
        }
    }
    return starts;
}

} // namespace

void StableSort(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator)
{
    StableSort(items, textOf, collator, UsableCores());
}

void StableSort(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator, unsigned threads)
{
    const std::size_t count = items.size();
    if (count < 2)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc(); // more than the entries can number
    threads = static_cast<unsigned>(std::clamp<std::size_t>(count / ItemsPerThread, 1, std::max(threads, 1u)));

    // One collator a thread: the caller's for the first, copies of it for the others.
    std::vector<LocaleCollator> copies;
    copies.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        copies.push_back(collator.Clone());
    const auto collatorOf
        = [&](unsigned thread) -> LocaleCollator& { return thread == 0 ? collator : copies[thread - 1]; };
    const Context context{items, textOf};

    std::vector<Entry> entries(count);
    RunWorkers(threads, [&](unsigned t) {
        MakeHeads(entries.data(), count * t / threads, count * (t + 1) / threads, context, collatorOf(t));
    });

    if (threads == 1) {
        RunScratch scratch;
        SortBucket(entries.data(), entries.data() + count, context, collator, scratch);
    } else {
        // Buckets hold items of different first key bytes, so that sorting each on its own
        // sorts them all. The largest go first, so that no thread is left with a big one last.
        const std::vector<std::size_t> starts = PutInBuckets(entries);
        std::vector<std::uint32_t> order;
        for (std::uint32_t b = 0; b < Buckets; ++b)
            if (starts[b + 1] - starts[b] >= 2)
                order.push_back(b);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const std::size_t sizeA = starts[a + 1] - starts[a], sizeB = starts[b + 1] - starts[b];
            return sizeA != sizeB ? sizeA > sizeB : a < b;
        });
        std::atomic<std::size_t> taken{0};
        std::atomic<bool> failed{false};
        RunWorkers(threads, [&](unsigned t) {
            RunScratch scratch;
            try {
                for (std::size_t k = taken++; k < order.size() && !failed; k = taken++) {
                    const std::uint32_t b = order[k];
                    SortBucket(entries.data() + starts[b], entries.data() + starts[b + 1], context, collatorOf(t),
                        scratch);
                }
            } catch (...) {
                failed = true; // the others stop at their next bucket
                throw;
            }
        });
    }

    // The handles in their new order, passed through the entries so as to need no third array.
    RunWorkers(threads, [&](unsigned t) {
        for (std::size_t k = count * t / threads; k < count * (t + 1) / threads; ++k)
            entries[k].Index = items[entries[k].Index];
    });
    RunWorkers(threads, [&](unsigned t) {
        for (std::size_t k = count * t / threads; k < count * (t + 1) / threads; ++k)
            items[k] = entries[k].Index;
    });
}
