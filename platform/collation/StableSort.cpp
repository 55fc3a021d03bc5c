// The sort on every usable core: keys made in parallel, entries put in buckets by the first two
// bytes of their keys after any start all share, and the buckets sorted in parallel, each by
// the next four key bytes and then, for tied ones, by whole keys; large buckets and long ties
// split further, so that no shape of list leaves the work to one thread. Small lists go
// through none of it.
#include "collation/StableSort.h"

#include "system/ReleasePages.h"
#include "system/Workers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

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
// Fewer items than this are sorted on one thread, with no bucket tables.
constexpr std::size_t SmallList = 2 * ItemsPerThread;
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
// after which data[k] is not read again. A step that returns false stops it, with the pages of
// its slice kept.
template <class T, class Step>
void ConsumeInSlices(T* data, std::size_t begin, std::size_t end, Step step)
{
    void* kept = data + begin;
    for (std::size_t slice = begin; slice < end; slice += ItemsPerSlice) {
        const std::size_t sliceEnd = std::min(end, slice + ItemsPerSlice);
        for (std::size_t k = slice; k < sliceEnd; ++k)
            if (!step(k))
                return;
        kept = ReleasePages(kept,
            static_cast<std::size_t>(reinterpret_cast<char*>(data + sliceEnd) - static_cast<char*>(kept)));
    }
}

// The key bytes that the sampled items all begin with: when every item begins with them, the
// heads are taken from the bytes after them, which tell the items apart.
struct SharedStart {
    std::vector<unsigned char> bytes;

    bool Begins(const std::vector<unsigned char>& key) const
    {
        return key.size() > bytes.size() && std::equal(bytes.begin(), bytes.end(), key.begin());
    }
};

struct Context {
    std::uint32_t* items;
    const TextOf& textOf;
    bool refIsHandle;
    std::size_t skipped; // key bytes every item begins with, left out of the heads
    std::string_view TextAt(std::uint32_t ref) const { return textOf(refIsHandle ? ref : items[ref]); }
    // The key bytes that a run of tied entries shares.
    std::size_t Head() const { return skipped + HeadBytes; }
};

// The start that the keys of `samples` items, evenly spaced, share.
SharedStart SampledStart(std::size_t count, const Context& context, LocaleCollator& collator)
{
    constexpr std::size_t Samples = 64;
    SharedStart start;
    std::vector<unsigned char> key;
    for (std::size_t s = 0; s < std::min(Samples, count); ++s) {
        key.clear();
        collator.AppendSortKey(context.textOf(context.items[count * s / std::min(Samples, count)]), key);
        key.pop_back(); // its 0
        if (s == 0)
            start.bytes = key;
        const auto differ = std::mismatch(start.bytes.begin(), start.bytes.end(), key.begin(), key.end());
        start.bytes.erase(differ.first, start.bytes.end());
    }
    return start;
}

// The entries and buckets of items [begin, end), their heads after `start`. When the entries take
// the handles, the pages of `items` read are given back slice by slice. `made` is how far it got,
// also when it fails or stops at a key that does not begin with `start`; `stop` tells, and stops
// the other threads.
void MakeHeads(Entry* entries, Bucket* buckets, std::size_t begin, std::size_t end, const Context& context,
    const SharedStart& start, LocaleCollator& collator, std::size_t& made, std::atomic<bool>& stop)
{
    std::vector<unsigned char> key;
    const std::size_t at = start.bytes.size();
    std::size_t next = begin;
    const auto makeHead = [&](std::size_t i) {
        const std::uint32_t handle = context.items[i];
        key.clear();
        collator.AppendSortKey(context.textOf(handle), key);
        if (at > 0 && (!start.Begins(key) || stop.load(std::memory_order_relaxed))) {
            stop = true;
            return false;
        }
        buckets[i] = static_cast<Bucket>(ByteOf(key, at) << 8 | ByteOf(key, at + 1));
        entries[i] = {WordOf(key, at + 2), context.refIsHandle ? handle : static_cast<std::uint32_t>(i)};
        next = i + 1;
        return true;
    };
    try {
        // Once in their entries, the handles are not read again.
        if (context.refIsHandle)
            ConsumeInSlices(context.items, begin, end, makeHead);
        else
            for (std::size_t i = begin; i < end && makeHead(i); ++i) {}
    } catch (...) {
        made = next;
        throw;
    }
    made = next;
}

// One item of a run of tied entries, while its whole key is made and compared.
struct Member {
    std::string_view text;
    std::uint32_t ref;
    std::size_t key; // where its key starts in the keys it was made into
};

// Makes the keys of `members` into `keys` and sorts them by the bytes of their keys after the
// first `head`, then by ref. Items of the same bytes have the same key: it is made once for
// them all, which matters for lists that repeat an item many times.
void SortByWholeKeys(std::vector<Member>& members, std::vector<unsigned char>& keys, std::size_t head,
    LocaleCollator& collator)
{
    std::sort(members.begin(), members.end(),
        [](const auto& a, const auto& b) { return a.text != b.text ? a.text < b.text : a.ref < b.ref; });
    keys.clear();
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (k > 0 && members[k].text == members[k - 1].text) {
            members[k].key = members[k - 1].key;
            continue;
        }
        members[k].key = keys.size();
        collator.AppendSortKey(members[k].text, keys);
    }
    const auto* rest = reinterpret_cast<const char*>(keys.data()) + head;
    std::sort(members.begin(), members.end(), [rest](const auto& a, const auto& b) {
        const int order = a.key == b.key ? 0 : std::strcmp(rest + a.key, rest + b.key);
        return order != 0 ? order < 0 : a.ref < b.ref;
    });
}

// What a thread reuses from one run of tied entries to the next.
struct RunScratch {
    std::vector<Member> members;
    std::vector<unsigned char> keys;
};

// Entries whose first `head` key bytes are equal and do not end their keys, sorted by their
// whole keys.
template <class E>
void SortRunByWholeKeys(E* run, std::size_t length, std::size_t head, const Context& context, LocaleCollator& collator,
    RunScratch& scratch)
{
    auto& members = scratch.members;
    members.resize(length);
    for (std::size_t k = 0; k < length; ++k)
        members[k] = {context.TextAt(run[k].Ref), run[k].Ref, 0};
    SortByWholeKeys(members, scratch.keys, head, collator);
    for (std::size_t k = 0; k < length; ++k)
        run[k].Ref = members[k].ref;
}

// A run too long for one thread, sorted by whole keys on `threads`: each sorts a share of it,
// and each then merges, from every share, the members that fall between two splitters.
void SortRunOnThreads(Entry* run, std::size_t length, const Context& context,
    const std::function<LocaleCollator&(unsigned)>& collatorOf, unsigned threads)
{
    threads = static_cast<unsigned>(std::clamp<std::size_t>(length / ItemsPerThread, 1, threads));
    const std::size_t head = context.Head();
    struct Share {
        std::vector<Member> members;
        std::vector<unsigned char> keys;
        const char* Rest(const Member& m, std::size_t head) const
        {
            return reinterpret_cast<const char*>(keys.data()) + head + m.key;
        }
    };
    std::vector<Share> shares(threads);
    const auto shareOf = [&](unsigned t, std::size_t& begin, std::size_t& end) {
        begin = length * t / threads;
        end = length * (t + 1) / threads;
    };
    RunWorkers(threads, [&](unsigned t) {
        std::size_t begin, end;
        shareOf(t, begin, end);
        Share& share = shares[t];
        share.members.resize(end - begin);
        for (std::size_t k = begin; k < end; ++k)
            share.members[k - begin] = {context.TextAt(run[k].Ref), run[k].Ref, 0};
        SortByWholeKeys(share.members, share.keys, head, collatorOf(t));
    });

    struct At {
        unsigned share;
        std::size_t index;
    };
    const auto less = [&](const At& a, const At& b) {
        const Member& x = shares[a.share].members[a.index];
        const Member& y = shares[b.share].members[b.index];
        const int order = std::strcmp(shares[a.share].Rest(x, head), shares[b.share].Rest(y, head));
        return order != 0 ? order < 0 : x.ref < y.ref;
    };
    // Splitters from evenly spaced samples of every share.
    constexpr std::size_t SamplesAShare = 32;
    std::vector<At> samples;
    samples.reserve(threads * SamplesAShare);
    for (unsigned t = 0; t < threads; ++t)
        for (std::size_t s = 0; s < SamplesAShare; ++s)
            samples.push_back({t, shares[t].members.size() * s / SamplesAShare});
    std::sort(samples.begin(), samples.end(), less);
    // bounds[t * (threads + 1) + j]: where the members of share t that go to merger j begin.
    std::vector<std::size_t> bounds(std::size_t{threads} * (threads + 1));
    std::vector<std::size_t> firstOut(threads + 1, 0);
    for (unsigned t = 0; t < threads; ++t) {
        const std::size_t size = shares[t].members.size();
        bounds[t * (threads + 1)] = 0;
        bounds[t * (threads + 1) + threads] = size;
        for (unsigned j = 1; j < threads; ++j) {
            const At splitter = samples[samples.size() * j / threads];
            std::size_t low = bounds[t * (threads + 1) + j - 1], high = size;
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                if (less({t, middle}, splitter))
                    low = middle + 1;
                else
                    high = middle;
            }
            bounds[t * (threads + 1) + j] = low;
        }
    }
    for (unsigned j = 0; j < threads; ++j) {
        firstOut[j + 1] = firstOut[j];
        for (unsigned t = 0; t < threads; ++t)
            firstOut[j + 1] += bounds[t * (threads + 1) + j + 1] - bounds[t * (threads + 1) + j];
    }
    // Had before any entry is written, so that the writing cannot fail half done.
    std::vector<std::vector<At>> heaps(threads);
    for (auto& heap : heaps)
        heap.reserve(threads);
    RunWorkers(threads, [&](unsigned j) {
        auto& heap = heaps[j];
        const auto after = [&](const At& a, const At& b) { return less(b, a); };
        for (unsigned t = 0; t < threads; ++t)
            if (bounds[t * (threads + 1) + j] < bounds[t * (threads + 1) + j + 1])
                heap.push_back({t, bounds[t * (threads + 1) + j]});
        std::make_heap(heap.begin(), heap.end(), after);
        for (std::size_t out = firstOut[j]; !heap.empty(); ++out) {
            std::pop_heap(heap.begin(), heap.end(), after);
            At& least = heap.back();
            run[out].Ref = shares[least.share].members[least.index].ref;
            if (++least.index < bounds[least.share * (threads + 1) + j + 1])
                std::push_heap(heap.begin(), heap.end(), after);
            else
                heap.pop_back();
        }
    });
}

// Where a run of tied entries too long for one thread is left to be sorted by all of them.
using DeferRun = std::function<void(Entry*, std::size_t)>;

// Sorts the entries of one bucket, whole, runs of tied Words included, but for runs of at least
// `longRun`, which go to `defer`.
void SortBucket(Entry* begin, Entry* end, const Context& context, LocaleCollator& collator, RunScratch& scratch,
    std::size_t longRun, const DeferRun& defer)
{
    std::sort(begin, end, [](const Entry& a, const Entry& b) { return a.Order() < b.Order(); });
    for (Entry* run = begin; run < end;) {
        Entry* runEnd = run + 1;
        while (runEnd < end && runEnd->Word == run->Word)
            ++runEnd;
        const auto length = static_cast<std::size_t>(runEnd - run);
        if (length >= 2 && !run->HoldsWholeKey()) {
            if (length >= longRun)
                defer(run, length);
            else
                SortRunByWholeKeys(run, length, context.Head(), context, collator, scratch);
        }
        run = runEnd;
    }
}

// Moves the entries of [begin, end) into 256 groups by the byte of their Words at `shift`, in
// place; `starts` gets where each group begins, and the end after the last.
void SplitByWordByte(Entry* begin, Entry* end, unsigned shift, std::array<std::uint32_t, 257>& starts)
{
    const auto byteOf = [shift](const Entry& e) { return (e.Word >> shift) & 0xFF; };
    starts.fill(0);
    for (const Entry* e = begin; e < end; ++e)
        ++starts[byteOf(*e) + 1];
    for (std::size_t b = 0; b < 256; ++b)
        starts[b + 1] += starts[b];
    std::array<std::uint32_t, 256> next;
    std::copy(starts.begin(), starts.begin() + 256, next.begin());
    for (std::size_t b = 0; b < 256; ++b)
        while (next[b] < starts[b + 1]) {
            Entry entry = begin[next[b]];
            for (unsigned home = byteOf(entry); home != b; home = byteOf(entry))
                std::swap(entry, begin[next[home]++]);
            begin[next[b]++] = entry;
        }
}

// The buckets, largest first, handed out to the threads; a bucket too large for one thread is
// split by its entries' next Word byte, and the parts are handed out before the other buckets.
class BucketQueue {
public:
    struct Task {
        Entry* begin;
        Entry* end;
        unsigned splitBytes; // Word bytes its entries share
    };

    BucketQueue(Entry* entries, const std::vector<std::uint32_t>& starts, const std::vector<Bucket>& order)
        : entries_(entries), starts_(starts), order_(order)
    {
    }

    // The next task, or false when all are done or one failed.
    bool Take(Task& task)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (failed_)
                return false;
            if (!parts_.empty()) {
                task = parts_.back();
                parts_.pop_back();
            } else if (next_ < order_.size()) {
                const Bucket b = order_[next_++];
                task = {entries_ + starts_[b], entries_ + starts_[b + 1], 0};
            } else if (busy_ == 0) {
                return false;
            } else {
                changed_.wait(lock); // a busy thread may yet split its bucket
                continue;
            }
            ++busy_;
            return true;
        }
    }
    // Called with the task taken: its parts to hand out.
    void Add(const Task& part)
    {
        const std::lock_guard lock(mutex_);
        parts_.push_back(part);
        changed_.notify_one();
    }
    void Defer(Entry* run, std::size_t length)
    {
        const std::lock_guard lock(mutex_);
        deferred_.emplace_back(run, length);
    }
    void Done(bool failed)
    {
        const std::lock_guard lock(mutex_);
        --busy_;
        failed_ = failed_ || failed;
        if (busy_ == 0 || failed_)
            changed_.notify_all();
    }
    const std::vector<std::pair<Entry*, std::size_t>>& Deferred() const { return deferred_; }

private:
    Entry* const entries_;
    const std::vector<std::uint32_t>& starts_;
    const std::vector<Bucket>& order_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Task> parts_;
    std::size_t next_ = 0;
    unsigned busy_ = 0;
    bool failed_ = false;
    std::vector<std::pair<Entry*, std::size_t>> deferred_;
};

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

// A small list's sort: on one thread, with no tables, its entries holding eight key bytes and an
// item's index, and what they tie on sorted by whole keys.
void SortSmallList(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator)
{
    struct SmallEntry {
        std::uint32_t high, low; // key bytes 0 … 7, big-endian, zeros past the key's end
        std::uint32_t Ref;
    };
    constexpr std::size_t SmallHead = 8;
    const Context context{items.data(), textOf, false, 0};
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
    // Too few items for a second thread: the bucket tables would cost more than the sort.
    if (count < SmallList) {
        SortSmallList(items, textOf, collator);
        return;
    }
    threads = static_cast<unsigned>(std::clamp<std::size_t>(count / ItemsPerThread, 1, std::max(threads, 1u)));
    // Each thread's share of the items, where the work goes item by item at an even cost.
    const auto rangeOf = [&](unsigned t, std::size_t& begin, std::size_t& end) {
        begin = count * t / threads;
        end = count * (t + 1) / threads;
    };
    // Keys cost unevenly, so they are made in chunks taken as threads free up, none left to wait
    // for the slowest. Chunks begin on page boundaries of `items`, so that each gives back every
    // page it read.
    const std::size_t itemsAPage = std::max<std::size_t>(1, PageSize() / sizeof(std::uint32_t));
    const std::size_t chunk = std::max(itemsAPage,
        std::clamp<std::size_t>(count / (8 * threads), 2048, ItemsPerSlice) / itemsAPage * itemsAPage);
    const std::size_t intoPage = reinterpret_cast<std::uintptr_t>(items.data()) / sizeof(std::uint32_t) % itemsAPage;
    const std::size_t firstPage = (itemsAPage - intoPage) % itemsAPage; // the first item on a page's start
    const std::size_t chunks = std::max<std::size_t>(1, (count - firstPage + chunk - 1) / chunk);
    const auto chunkBegin = [&](std::size_t c) { return c == 0 ? 0 : std::min(count, firstPage + c * chunk); };

    // Handles that rise, as a list's are right after its load, keep the input order among
    // themselves: the entries hold them, and `items` is not needed until the end.
    const bool handlesRise = std::adjacent_find(items.begin(), items.end(), std::greater_equal<>()) == items.end();
    Context context{items.data(), textOf, handlesRise, 0};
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
    std::vector<std::size_t> made(chunks); // how far each chunk got
    const auto noneMade = [&] {
        for (std::size_t c = 0; c < chunks; ++c)
            made[c] = chunkBegin(c); // none made in a chunk no thread took
    };
    noneMade();
    // The handles given back are in the entries made: back to `items` with them.
    const auto restoreMade = [&] {
        if (handlesRise)
            for (std::size_t c = 0; c < chunks; ++c)
                for (std::size_t k = chunkBegin(c); k < made[c]; ++k)
                    items[k] = entries[k].Ref;
        noneMade();
    };

    // Lists of addresses, paths or codes begin alike: when all the sampled items do, the heads
    // are first taken after that start; should an item not begin with it, they are made again.
    SharedStart start = SampledStart(count, context, collator);
    for (;;) {
        context.skipped = start.bytes.size();
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> nextChunk{0};
        try {
            RunWorkers(threads, [&](unsigned t) {
                for (std::size_t c; !stop.load(std::memory_order_relaxed) && (c = nextChunk++) < chunks;) {
                    try {
                        MakeHeads(entries.get(), buckets.get(), chunkBegin(c), chunkBegin(c + 1), context, start,
                            collatorOf(t), made[c], stop);
                    } catch (...) {
                        stop = true; // the others take no more chunks
                        throw;
                    }
                }
            });
        } catch (...) {
            restoreMade();
            throw;
        }
        if (!stop)
            break;
        restoreMade();
        start.bytes.clear();
    }

    try {
        // Buckets hold items of different first key bytes, so that sorting each on its own
        // sorts them all. The largest go first, so that no thread is left with a big one last.
        PutInBuckets(entries.get(), buckets.get(), count, starts.data(), next.data());
        for (std::size_t b = 0; b < Buckets; ++b)
            if (starts[b + 1] - starts[b] >= 2)
                order.push_back(static_cast<Bucket>(b));
        std::sort(order.begin(), order.end(), [&](Bucket a, Bucket b) {
            const std::uint32_t sizeA = starts[a + 1] - starts[a], sizeB = starts[b + 1] - starts[b];
            return sizeA != sizeB ? sizeA > sizeB : a < b;
        });
        // Past these a bucket is split, and a run sorted by all threads, so that no shape of
        // list leaves one thread with most of the work.
        const std::size_t large = std::max(ItemsPerThread, count / (2 * threads));
        BucketQueue queue(entries.get(), starts, order);
        RunWorkers(threads, [&](unsigned t) {
            // The buckets' pages are given back off the caller's thread, while the others sort.
            if (t + 1 == threads) {
                ReleasePages(buckets.get(), count * sizeof(Bucket));
                buckets.reset();
            }
            RunScratch scratch;
            const DeferRun defer = [&](Entry* run, std::size_t length) { queue.Defer(run, length); };
            for (BucketQueue::Task task; queue.Take(task);) {
                try {
                    const auto size = static_cast<std::size_t>(task.end - task.begin);
                    if (threads > 1 && size > large && task.splitBytes < 4) {
                        std::array<std::uint32_t, 257> parts;
                        SplitByWordByte(task.begin, task.end, 24 - 8 * task.splitBytes, parts);
                        for (std::size_t p = 0; p < 256; ++p)
                            if (parts[p + 1] - parts[p] >= 2)
                                queue.Add({task.begin + parts[p], task.begin + parts[p + 1], task.splitBytes + 1});
                    } else {
                        SortBucket(task.begin, task.end, context, collatorOf(t), scratch,
                            threads > 1 ? large : std::numeric_limits<std::size_t>::max(), defer);
                    }
                } catch (...) {
                    queue.Done(true); // the others stop at their next task
                    throw;
                }
                queue.Done(false);
            }
        });
        for (const auto& [run, length] : queue.Deferred())
            SortRunOnThreads(run, length, context, collatorOf, threads);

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
            ConsumeInSlices(entries.get(), begin, end, [&](std::size_t k) {
                items[k] = entries[k].Ref;
                return true;
            });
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
