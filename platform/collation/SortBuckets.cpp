// Entries into buckets by the first two bytes of their heads, and each bucket sorted; a bucket
// too large for one thread split further and handed out to the threads first.
#include "collation/SortEntries.h"

#include <algorithm>

namespace sortsteps {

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

bool BucketQueue::Take(Task& task)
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

void BucketQueue::Add(const Task& part)
{
    const std::lock_guard lock(mutex_);
    parts_.push_back(part);
    changed_.notify_one();
}

void BucketQueue::Defer(Entry* run, std::size_t length)
{
    const std::lock_guard lock(mutex_);
    deferred_.emplace_back(run, length);
}

void BucketQueue::Done(bool failed)
{
    const std::lock_guard lock(mutex_);
    --busy_;
    failed_ = failed_ || failed;
    if (busy_ == 0 || failed_)
        changed_.notify_all();
}

} // namespace sortsteps
