// Running a call's share of work on every usable core and joining before it returns.
#include "system/Workers.h"

#include "system/CpuQuota.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace {

unsigned AffinityCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}

} // namespace

unsigned UsableCores()
{
    // Read once: the files cost more than a small sort, and a process seldom changes cgroup.
    static const std::optional<unsigned> quota = CpuQuotaCores();
    const unsigned affinity = AffinityCores();
    return quota ? std::min(affinity, *quota) : affinity;
}

void RunWorkers(unsigned count, const std::function<void(unsigned)>& work)
{
    if (count == 0)
        return;
    if (count == 1) {
        work(0);
        return;
    }
    std::vector<std::exception_ptr> errors(count);
    std::vector<std::thread> threads;
    threads.reserve(count - 1);
    const auto guarded = [&](unsigned worker) {
        try {
            work(worker);
        } catch (...) {
            errors[worker] = std::current_exception();
        }
    };
    unsigned started = 1;
    try {
        for (; started < count; ++started)
            threads.emplace_back(guarded, started);
    } catch (...) {
        // No more threads to be had (std::system_error), or no memory for one more
        // (std::bad_alloc): the caller's thread does the rest of the work itself, and the
        // threads already started are joined below whatever happens.
    }
    guarded(0);
    for (unsigned worker = started; worker < count; ++worker)
        guarded(worker);
    for (auto& thread : threads)
        thread.join();
    for (const auto& error : errors)
        if (error)
            std::rethrow_exception(error);
}
