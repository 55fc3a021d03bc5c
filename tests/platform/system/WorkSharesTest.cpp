// How many threads a job is worth, and its shares: they follow one another and cover the job,
// each of them as even as whole units allow.
#include "system/WorkShares.h"
#include "system/Workers.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct ThreadsCase {
    std::size_t Units, UnitsPerThread;
    unsigned Most, Threads;
};

TEST(WorkShares, AThreadForEachWholeShareOfUnitsWithinTheCap)
{
    const ThreadsCase cases[] = {
        {0, 16, 8, 1},
        {15, 16, 8, 1},
        {31, 16, 8, 1},
        {32, 16, 8, 2},
        {47, 16, 8, 2},
        {48, 16, 8, 3},
        {1000, 16, 8, 8},
        {1000, 16, 0, 1},
        {5, 0, 8, 5},
    };
    for (const ThreadsCase& c : cases)
        EXPECT_EQ(ShareWork(c.Units, c.UnitsPerThread, c.Most).threads, c.Threads)
            << c.Units << " units, " << c.UnitsPerThread << " a thread, at most " << c.Most;
}

TEST(WorkShares, SharesCoverTheJobInOrderAndDifferByAUnitAtMost)
{
    for (const std::size_t units : {0u, 1u, 7u, 100u, 4097u})
        for (const unsigned threads : {1u, 2u, 3u, 8u, 64u}) {
            const WorkShares shares{units, threads};
            EXPECT_EQ(shares.Begin(0), 0u);
            EXPECT_EQ(shares.End(threads - 1), units);
            for (unsigned t = 0; t < threads; ++t) {
                const std::size_t size = shares.End(t) - shares.Begin(t);
                EXPECT_LE(size, units / threads + 1) << units << " in " << threads;
                EXPECT_GE(size, units / threads) << units << " in " << threads;
            }
        }
}

TEST(WorkShares, OnTheCoresAtMostTheUsableOnesUnlessForced)
{
    EXPECT_EQ(ShareWorkOnCores(1u << 30, 1, 1000).threads, UsableCores());
    EXPECT_EQ(ShareWorkOnCores(1u << 30, 1, 1).threads, 1u);
    {
        const ForcedShares forced(5);
        EXPECT_EQ(ShareWorkOnCores(3, 1u << 20, 1).threads, 5u) << "forced, whatever the job";
        {
            const ForcedShares inner(0);
            EXPECT_EQ(ShareWorkOnCores(3, 1u << 20).threads, 1u) << "never none";
        }
        EXPECT_EQ(ShareWorkOnCores(3, 1u << 20).threads, 5u) << "the outer count back";
    }
    EXPECT_EQ(ShareWorkOnCores(3, 1u << 20).threads, 1u);
}

} // namespace
