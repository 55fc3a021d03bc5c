// The sort on every usable core: keys made in parallel, entries put in buckets by the first two
// bytes of their keys, and the buckets sorted in parallel, each by the next four key bytes and
// then, for tied ones, by whole keys.
#include "collation/StableSort.h"

#include "system/ReleasePages.h"
#include "system/Workers.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

namespace {

// Key bytes 2 … 5 of an item, and what tells it apart from the others. Bytes 0 … 1 are its
// bucket, known from its place once it is in its bucket. Most items differ within these six
// bytes, so that most comparisons touch no key at all, and the whole key need not be kept.
struct Entry {
    std::uint32_t Word; // key bytes 2 … 5, big-endian, zeros past the key's end
    // The item's handle when the handles rise (their order is then the input's), else its index.
    std::uint32_t Ref;

    // Ties broken by Ref: the order is then one and the same whatever sorts the entries, and stable.
    std::uint64_t Order() const { return (std::uint64_t{Word} << 32) | Ref; }
    // A key's only 0 is its last byte: a Word whose lowest byte is 0 ends the whole key.
    bool HoldsWholeKey() const { return (Word & 0xFF) == 0; }
};
static_assert(sizeof(Entry) == 8);

using Bucket = std::uint16_t;
constexpr std::size_t HeadBytes = 6; // the bucket's two and the Word's four
constexpr std::size_t Buckets = std::size_t{1} << 16;
// Fewer items than this a thread are not worth a thread's start.
constexpr std::size_t ItemsPerThread = 16 * 1024;
// Items a thread goes through before it gives back the pages it has read: all threads together
// then hold little more than what they write.
constexpr std::size_t ItemsPerSlice = 16 * 1024;

unsigned ByteOf(const std::vector<unsigned char>& key, std::size_t at) { return at < key.size() ? key[at] : 0u; }

std::uint32_t WordOf(const std::vector<unsigned char>& key, std::size_t from)
{
    std::uint32_t word = 0;
    for (std::size_t i = from; i < from + 4; ++i)
        word = (word << 8) | ByteOf(key, i);
    return word;
}

// Gives back the pages of `data` slice by slice while `step(k)` is done for each k in [begin, end),
// after which data[k] is not read again.
template <class T, class Step>
void ConsumeInSlices(T* data, std::size_t begin, std::size_t end, Step step)
{
    void* kept = data + begin;
    for (std::size_t slice = begin; slice < end; slice += ItemsPerSlice) {
        const std::size_t sliceEnd = std::min(end, slice + ItemsPerSlice);
        for (std::size_t k = slice; k < sliceEnd; ++k)
            step(k);
        kept = ReleasePages(kept,
            static_cast<std::size_t>(reinterpret_cast<char*>(data + sliceEnd) - static_cast<char*>(kept)));
    }
}

struct Context {
    std::uint32_t* items;
    const TextOf& textOf;
    bool refIsHandle;
    std::string_view TextAt(std::uint32_t ref) const { return textOf(refIsHandle ? ref : items[ref]); }
};

// The entries and buckets of items [begin, end). When the entries take the handles, the pages of
// `items` read are given back slice by slice. `made` is how far it got, also when it fails.
void MakeHeads(Entry* entries, Bucket* buckets, std::size_t begin, std::size_t end, const Context& context,
    LocaleCollator& collator, std::size_t& made)
{
    std::vector<unsigned char> key;
    std::size_t next = begin;
    const auto makeHead = [&](std::size_t i) {
        const std::uint32_t handle = context.items[i];
        key.clear();
        collator.AppendSortKey(context.textOf(handle), key);
        buckets[i] = static_cast<Bucket>(ByteOf(key, 0) << 8 | ByteOf(key, 1));
        entries[i] = {WordOf(key, 2), context.refIsHandle ? handle : static_cast<std::uint32_t>(i)};
        next = i + 1;
    };
    try {
        // Once in their entries, the handles are not read again.
        if (context.refIsHandle)
            ConsumeInSlices(context.items, begin, end, makeHead);
        else
            for (std::size_t i = begin; i < end; ++i)
                makeHead(i);
    } catch (...) {
        made = next;
        throw;
    }
    made = end;
}

// What a thread reuses from one run of tied entries to the next.
struct RunScratch {
    struct Member {
        std::string_view text;
        std::uint32_t ref;
        std::size_t key; // where its key starts in `keys`
    };
    std::vector<Member> members;
    std::vector<unsigned char> keys;
};

// Entries of one bucket whose Words are equal and do not end their keys, sorted by the bytes of
// their whole keys after the first six. Items of the same bytes have the same key: it is made
// once for them all, which matters for lists that repeat an item many times.
void SortRunByWholeKeys(Entry* run, std::size_t length, const Context& context, LocaleCollator& collator,
    RunScratch& scratch)
{
    auto& members = scratch.members;
    members.resize(length);
    for (std::size_t k = 0; k < length; ++k)
        members[k] = {context.TextAt(run[k].Ref), run[k].Ref, 0};
    std::sort(members.begin(), members.end(),
        [](const auto& a, const auto& b) { return a.text != b.text ? a.text < b.text : a.ref < b.ref; });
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
        return order != 0 ? order < 0 : a.ref < b.ref;
    });
    for (std::size_t k = 0; k < length; ++k)
        run[k].Ref = members[k].ref;
}

// Sorts the entries of one bucket, whole, runs of tied Words included.
void SortBucket(Entry* begin, Entry* end, const Context& context, LocaleCollator& collator, RunScratch& scratch)
{
    std::sort(begin, end, [](const Entry& a, const Entry& b) { return a.Order() < b.Order(); });
    for (Entry* run = begin; run < end;) {
        Entry* runEnd = run + 1;
        while (runEnd < end && runEnd->Word == run->Word)
            ++runEnd;
        if (runEnd - run >= 2 && !run->HoldsWholeKey())
            SortRunByWholeKeys(run, static_cast<std::size_t>(runEnd - run), context, collator, scratch);
        run = runEnd;
    }
}

// Moves every entry, and its bucket with it, into its bucket, in place (American flag sort).
// `starts` gets where each bucket begins, and the end after the last; `next` is room for as many.
void PutInBuckets(Entry* entries, Bucket* buckets, std::size_t count, std::uint32_t* starts, std::uint32_t* next)
{
    std::fill(starts, starts + Buckets + 1, 0u);
    for (std::size_t i = 0; i < count; ++i)
        ++starts[buckets[i] + 1];
    for (std::size_t b = 0; b < Buckets; ++b)
        starts[b + 1] += starts[b];
    std::copy(starts, starts + Buckets, next);
    for (std::size_t b = 0; b < Buckets; ++b) {
        const std::uint32_t end = starts[b + 1];
        while (next[b] < end) {
            Entry entry = entries[next[b]];
            Bucket home = buckets[next[b]];
            // Swap the entry home until one that belongs here comes back.
            while (home != b) {
                const std::uint32_t at = next[home]++;
                std::swap(entry, entries[at]);
                std::swap(home, buckets[at]);
            }
            entries[next[b]] = entry;
            buckets[next[b]++] = home;
        }
    }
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
        throw std::bad_alloc(); // more than the entries and bucket tables can number
    threads = static_cast<unsigned>(std::clamp<std::size_t>(count / ItemsPerThread, 1, std::max(threads, 1u)));
    // Each thread's share of the items, where the work goes item by item.
    const auto rangeOf = [&](unsigned t, std::size_t& begin, std::size_t& end) {
        begin = count * t / threads;
        end = count * (t + 1) / threads;
    };

    // Handles that rise, as a list's are right after its load, keep the input order among
    // themselves: the entries hold them, and `items` is not needed until the end.
    const bool handlesRise = std::adjacent_find(items.begin(), items.end(), std::greater_equal<>()) == items.end();
    const Context context{items.data(), textOf, handlesRise};

    // All the memory the sort asks for is had here, before any page of `items` is given back:
    // what can fail after that is the making of keys and the sorting of runs alone.
    std::vector<LocaleCollator> copies; // one collator a thread: the caller's, and copies of it
    copies.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        copies.push_back(collator.Clone());
    const auto collatorOf
        = [&](unsigned thread) -> LocaleCollator& { return thread == 0 ? collator : copies[thread - 1]; };
    // Not filled here: each page is first touched by the thread that fills it.
    const std::unique_ptr<Entry[]> entries(new Entry[count]);
    std::unique_ptr<Bucket[]> buckets(new Bucket[count]);
    std::vector<std::uint32_t> starts(Buckets + 1);
    std::vector<std::uint32_t> next(Buckets);
    std::vector<Bucket> order;
    order.reserve(Buckets);
    std::vector<std::size_t> made(threads);
    for (unsigned t = 0; t < threads; ++t) {
        std::size_t end;
        rangeOf(t, made[t], end); // none made by a thread that never started
    }

    try {
        RunWorkers(threads, [&](unsigned t) {
            std::size_t begin, end;
            rangeOf(t, begin, end);
            MakeHeads(entries.get(), buckets.get(), begin, end, context, collatorOf(t), made[t]);
        });
    } catch (...) {
        // The handles given back are in the entries made.
        if (handlesRise)
            for (unsigned t = 0; t < threads; ++t) {
                std::size_t begin, end;
                rangeOf(t, begin, end);
                for (std::size_t k = begin; k < made[t]; ++k)
                    items[k] = entries[k].Ref;
            }
        throw;
    }

    try {
        // Buckets hold items of different first key bytes, so that sorting each on its own
        // sorts them all. The largest go first, so that no thread is left with a big one last.
        PutInBuckets(entries.get(), buckets.get(), count, starts.data(), next.data());
        ReleasePages(buckets.get(), count * sizeof(Bucket));
        buckets.reset();
        for (std::size_t b = 0; b < Buckets; ++b)
            if (starts[b + 1] - starts[b] >= 2)
                order.push_back(static_cast<Bucket>(b));
        std::sort(order.begin(), order.end(), [&](Bucket a, Bucket b) {
            const std::uint32_t sizeA = starts[a + 1] - starts[a], sizeB = starts[b + 1] - starts[b];
            return sizeA != sizeB ? sizeA > sizeB : a < b;
        });
        std::atomic<std::size_t> taken{0};
        std::atomic<bool> failed{false};
        RunWorkers(threads, [&](unsigned t) {
            RunScratch scratch;
            try {
                for (std::size_t k = taken++; k < order.size() && !failed; k = taken++) {
                    const Bucket b = order[k];
                    SortBucket(entries.get() + starts[b], entries.get() + starts[b + 1], context, collatorOf(t),
                        scratch);
                }
            } catch (...) {
                failed = true; // the others stop at their next bucket
                throw;
            }
        });

        // The handles in their new order, the entries' pages given back as they are read. The
        // writing itself cannot fail: a failure here is the workers' start, before any is written.
        if (!handlesRise)
            RunWorkers(threads, [&](unsigned t) {
                std::size_t begin, end;
                rangeOf(t, begin, end);
                for (std::size_t k = begin; k < end; ++k)
                    entries[k].Ref = items[entries[k].Ref];
            });
        RunWorkers(threads, [&](unsigned t) {
            std::size_t begin, end;
            rangeOf(t, begin, end);
            ConsumeInSlices(entries.get(), begin, end, [&](std::size_t k) { items[k] = entries[k].Ref; });
        });
    } catch (...) {
        // Every handle is in one entry, and they rose: sorted, they are the items as they were.
        if (handlesRise) {
            for (std::size_t k = 0; k < count; ++k)
                items[k] = entries[k].Ref;
            std::sort(items.begin(), items.end());
        }
        throw;
    }
}
