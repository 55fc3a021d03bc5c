// The sort on every usable core: keys made in parallel, entries put in buckets by the first two
// bytes of their keys after any start all share, and the buckets sorted in parallel, each by
// the next four key bytes and then, for tied ones, by whole keys; large buckets and long ties
// split further, so that no shape of list leaves the work to one thread. Small lists go
// through none of it. Here the steps are put together; each is in a file of its own.
#include "collation/StableSort.h"

#include "collation/SortEntries.h"
#include "system/ReleasePages.h"
#include "system/WorkShares.h"
#include "system/Workers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>

using namespace sortsteps;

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
    // Each thread's share of the items, where the work goes item by item at an even cost.
    const WorkShares shares = ShareWork(count, ItemsPerThread, threads);
    threads = shares.threads;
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
    Context context{{handlesRise ? nullptr : items.data()}, textOf, 0};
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
    // Handles that rise are lent to the sort once the start is sampled: it gives back their
    // pages as it reads them, and hands them back to `items` when it ends, sorted or as they were.
    std::optional<PagesOnLoan<std::uint32_t>> handles;
    // The handles given back are in the entries made: back in their places with them.
    const auto restoreMade = [&] {
        if (handles)
            for (std::size_t c = 0; c < chunks; ++c)
                for (std::size_t k = chunkBegin(c); k < made[c]; ++k)
                    handles->Put(k, entries[k].Ref);
        noneMade();
    };

    // Lists of addresses, paths or codes begin alike: when all the sampled items do, the heads
    // are first taken after that start; should an item not begin with it, they are made again.
    SharedStart start = SampledStart(items, textOf, collator);
    if (handlesRise)
        handles.emplace(items);
    for (;;) {
        context.skipped = start.bytes.size();
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> nextChunk{0};
        try {
            RunWorkers(threads, [&](unsigned t) {
                for (std::size_t c; !stop.load(std::memory_order_relaxed) && (c = nextChunk++) < chunks;) {
                    try {
                        MakeHeads(entries.get(), buckets.get(), chunkBegin(c), chunkBegin(c + 1), context,
                            handles ? &*handles : nullptr, start, collatorOf(t), made[c], stop);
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
        const auto writeSorted = [&](auto put) {
            RunWorkers(threads, [&](unsigned t) {
                ConsumeInSlices(entries.get(), shares.Begin(t), shares.End(t), ItemsPerSlice, [&](std::size_t k) {
                    put(k, entries[k].Ref);
                    return true;
                });
            });
        };
        if (handles) {
            writeSorted([&](std::size_t k, std::uint32_t handle) { handles->Put(k, handle); });
        } else {
            RunWorkers(threads, [&](unsigned t) {
                for (std::size_t k = shares.Begin(t); k < shares.End(t); ++k)
                    entries[k].Ref = items[entries[k].Ref];
            });
            writeSorted([&](std::size_t k, std::uint32_t handle) { items[k] = handle; });
        }
    } catch (...) {
        // Every handle is in one entry, and they rose: sorted, they are the items as they were.
        if (handles) {
            std::sort(entries.get(), entries.get() + count,
                [](const Entry& a, const Entry& b) { return a.Ref < b.Ref; });
            for (std::size_t k = 0; k < count; ++k)
                handles->Put(k, entries[k].Ref);
        }
        throw;
    }
}
