// Runs of entries that tie on their heads, sorted by their whole keys: on one thread, or, for
// a run too long for one, on all of them, each sorting a share and then merging a range.
#include "collation/SortEntries.h"

#include "system/WorkShares.h"
#include "system/Workers.h"

#include <algorithm>
#include <cstring>

namespace sortsteps {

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

void SortRunOnThreads(Entry* run, std::size_t length, const Context& context,
    const std::function<LocaleCollator&(unsigned)>& collatorOf, unsigned threads)
{
    const WorkShares work = ShareWork(length, ItemsPerThread, threads);
    threads = work.threads;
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
    RunWorkers(threads, [&](unsigned t) {
        const std::size_t begin = work.Begin(t), end = work.End(t);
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

} // namespace sortsteps
