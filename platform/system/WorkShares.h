// How a job is shared out among threads: the one rule for when a thread is worth its start,
// and the even shares of the job's range.
#pragma once

#include <cstddef>
#include <limits>

// A job of `units` units in `threads` shares of even size, in order.
struct WorkShares {
    std::size_t units;
    unsigned threads;

    // Where share t begins: the shares follow one another, share 0 from 0, and Begin(threads)
    // is `units`.
    std::size_t Begin(unsigned t) const { return units * t / threads; }
    std::size_t End(unsigned t) const { return Begin(t + 1); }
};

// A thread for each whole `unitsPerThread` units of the job, at least one, and at most `most`.
WorkShares ShareWork(std::size_t units, std::size_t unitsPerThread, unsigned most);

// The same on at most the usable cores (UsableCores()) and `most`; while a ForcedShares lives,
// exactly its count of shares, whatever the job.
WorkShares ShareWorkOnCores(std::size_t units, std::size_t unitsPerThread,
    unsigned most = std::numeric_limits<unsigned>::max());

// While it lives, every job shared on the cores is cut into `threads` shares (at least one),
// however small: for tests of where the shares meet.
class ForcedShares {
public:
    explicit ForcedShares(unsigned threads);
    ~ForcedShares();
    ForcedShares(const ForcedShares&) = delete;
    ForcedShares& operator=(const ForcedShares&) = delete;

private:
    unsigned before_;
};
