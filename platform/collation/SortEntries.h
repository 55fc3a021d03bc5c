// What the parts of the sort share: the entries that stand for the items, how an entry names
// its item, and the steps the sort is made of, each in a file of its own.
#pragma once

#include "collation/StableSort.h"
#include "system/PagesOnLoan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace sortsteps {

// How an entry names its item. When the handles rise, as a list's do right after its load,
// their order is the input's: the entry holds the handle itself, and the items are not needed
// (nor readable) until the sorted handles are written. Else it holds the item's index.
struct ItemRefs {
    const std::uint32_t* items; // the items by index, or null when entries hold the handles

    bool AreHandles() const { return items == nullptr; }
    std::uint32_t RefOf(std::size_t index, std::uint32_t handle) const
    {
        return AreHandles() ? handle : static_cast<std::uint32_t>(index);
    }
    std::uint32_t HandleOf(std::uint32_t ref) const { return AreHandles() ? ref : items[ref]; }
};

// Key bytes 2 … 5 of an item, and what tells it apart from the others. Bytes 0 … 1 are its
// bucket, known from its place once it is in its bucket. Most items differ within these six
// bytes, so that most comparisons touch no key at all, and the whole key need not be kept.
struct Entry {
    std::uint32_t Word; // key bytes 2 … 5, big-endian, zeros past the key's end
    std::uint32_t Ref;  // the item, as ItemRefs names it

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

inline unsigned ByteOf(const std::vector<unsigned char>& key, std::size_t at) { return at < key.size() ? key[at] : 0u; }

inline std::uint32_t WordOf(const std::vector<unsigned char>& key, std::size_t from)
{
    std::uint32_t word = 0;
    for (std::size_t i = from; i < from + 4; ++i)
        word = (word << 8) | ByteOf(key, i);
    return word;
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
    ItemRefs refs;
    const TextOf& textOf;
    std::size_t skipped; // key bytes every item begins with, left out of the heads
    std::string_view TextAt(std::uint32_t ref) const { return textOf(refs.HandleOf(ref)); }
    // The key bytes that a run of tied entries shares.
    std::size_t Head() const { return skipped + HeadBytes; }
};

// Keys and heads (SortHeads.cpp).

// The start that the keys of up to 64 of `items`, evenly spaced, share.
SharedStart SampledStart(const std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator);

// The entries and buckets of items [begin, end), their heads after `start`: of `handles`, given
// back slice by slice as they are read, when the entries hold the handles, else of the
// context's items. `made` is how far it got, also when it fails or stops at a key that does
// not begin with `start`; `stop` tells, and stops the other threads.
void MakeHeads(Entry* entries, Bucket* buckets, std::size_t begin, std::size_t end, const Context& context,
    PagesOnLoan<std::uint32_t>* handles, const SharedStart& start, LocaleCollator& collator, std::size_t& made,
    std::atomic<bool>& stop);

// Tied runs (SortTiedRuns.cpp).

// One item of a run of tied entries, while its whole key is made and compared.
struct Member {
    std::string_view text;
    std::uint32_t ref;
    std::size_t key; // where its key starts in the keys it was made into
};

// What a thread reuses from one run of tied entries to the next.
struct RunScratch {
    std::vector<Member> members;
    std::vector<unsigned char> keys;
};

// Makes the keys of `members` into `keys` and sorts them by the bytes of their keys after the
// first `head`, then by ref. Items of the same bytes have the same key: it is made once for
// them all, which matters for lists that repeat an item many times.
void SortByWholeKeys(std::vector<Member>& members, std::vector<unsigned char>& keys, std::size_t head,
    LocaleCollator& collator);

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

// A run too long for one thread, sorted by whole keys on up to `threads`: each sorts a share
// of it, and each then merges, from every share, the members that fall between two splitters.
void SortRunOnThreads(Entry* run, std::size_t length, const Context& context,
    const std::function<LocaleCollator&(unsigned)>& collatorOf, unsigned threads);

// Buckets (SortBuckets.cpp).

// Moves every entry, and its bucket with it, into its bucket, in place (American flag sort).
// `starts` gets where each bucket begins, and the end after the last; `next` is room for as many.
void PutInBuckets(Entry* entries, Bucket* buckets, std::size_t count, std::uint32_t* starts, std::uint32_t* next);

// Moves the entries of [begin, end) into 256 groups by the byte of their Words at `shift`, in
// place; `starts` gets where each group begins, and the end after the last.
void SplitByWordByte(Entry* begin, Entry* end, unsigned shift, std::array<std::uint32_t, 257>& starts);

// Where a run of tied entries too long for one thread is left to be sorted by all of them.
using DeferRun = std::function<void(Entry*, std::size_t)>;

// Sorts the entries of one bucket, whole, runs of tied Words included, but for runs of at least
// `longRun`, which go to `defer`.
void SortBucket(Entry* begin, Entry* end, const Context& context, LocaleCollator& collator, RunScratch& scratch,
    std::size_t longRun, const DeferRun& defer);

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
    bool Take(Task& task);
    // Called with the task taken: its parts to hand out.
    void Add(const Task& part);
    void Defer(Entry* run, std::size_t length);
    void Done(bool failed);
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

// The small list (SortSmallList.cpp).

// A small list's sort: on one thread, with no tables, its entries holding eight key bytes and an
// item's index, and what they tie on sorted by whole keys.
void SortSmallList(std::vector<std::uint32_t>& items, const TextOf& textOf, LocaleCollator& collator);

} // namespace sortsteps
