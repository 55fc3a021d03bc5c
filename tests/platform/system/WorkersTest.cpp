// Worker threads when the system refuses them: every share is still done, by the caller's
// thread, and an error from a share is raised once all have ended.
#include "system/Workers.h"
#include "tests/support/ThreadHold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr unsigned Count = 6;

// How often each of Count shares ran, and on which thread.
struct Ran {
    std::vector<int> Runs = std::vector<int>(Count, 0);
    std::vector<std::thread::id> On = std::vector<std::thread::id>(Count);
};

Ran RunShares()
{
    Ran ran;
    RunWorkers(Count, [&](unsigned share) {
        ran.On[share] = std::this_thread::get_id();
        ++ran.Runs[share];
    });
    return ran;
}

TEST(Workers, EachShareRunsOnceOnItsOwnThreadWhenThreadsCanStart)
{
    const Ran ran = RunShares();
    const auto& ranOn = ran.On;
    EXPECT_EQ(ran.Runs, std::vector<int>(Count, 1));
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    for (unsigned share = 1; share < Count; ++share)
        EXPECT_NE(ranOn[share], std::this_thread::get_id()) << share;
}

TEST(Workers, WithNoThreadToBeHadTheCallersThreadDoesEveryShare)
{
    ThreadHold hold(getpid());
    if (!hold.Ok())
        GTEST_SKIP() << "no thread limit can be set here: " << hold.Reason();
    const Ran ran = RunShares();
    EXPECT_GT(hold.Refusals(), 0) << "a thread started: the hold did not hold";
    EXPECT_EQ(ran.Runs, std::vector<int>(Count, 1));
    for (unsigned share = 0; share < Count; ++share)
        EXPECT_EQ(ran.On[share], std::this_thread::get_id()) << share;
}

TEST(Workers, WithNoThreadToBeHadAShareThatFailsRaisesItsErrorAfterTheRest)
{
    ThreadHold hold(getpid());
    if (!hold.Ok())
        GTEST_SKIP() << "no thread limit can be set here: " << hold.Reason();
    std::atomic<int> done = 0;
    EXPECT_THROW(RunWorkers(4,
                     [&](unsigned share) {
                         if (share == 1)
                             throw std::runtime_error("share 1");
                         ++done;
                     }),
        std::runtime_error);
    EXPECT_EQ(done, 3);
}

} // namespace
