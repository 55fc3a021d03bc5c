// The one rule for how many threads a job is worth, and the knob that overrides it.
#include "system/WorkShares.h"

#include "system/Workers.h"

#include <algorithm>
#include <atomic>

namespace {

// 0: none forced.
std::atomic<unsigned> forced{0};

} // namespace

WorkShares ShareWork(std::size_t units, std::size_t unitsPerThread, unsigned most)
{
    const std::size_t worth = units / std::max<std::size_t>(unitsPerThread, 1);
    return {units, static_cast<unsigned>(std::clamp<std::size_t>(worth, 1, std::max(most, 1u)))};
}

WorkShares ShareWorkOnCores(std::size_t units, std::size_t unitsPerThread, unsigned most)
{
    if (const unsigned threads = forced.load(std::memory_order_relaxed); threads != 0)
        return {units, threads};
    return ShareWork(units, unitsPerThread, std::min(UsableCores(), most));
}

ForcedShares::ForcedShares(unsigned threads) : before_(forced.exchange(std::max(threads, 1u))) {}

ForcedShares::~ForcedShares() { forced.store(before_); }
