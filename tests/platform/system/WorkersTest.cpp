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

TEST(Workers, EachShareRunsOnceOnItsOwnThreadWhenThreadsCanStart)
{
    constexpr unsigned Count = 6;
    std::vector<std::thread::id> ranOn(Count);
    std::vector<int> runs(Count, 0);
    RunWorkers(Count, [&](unsigned share) {
        ranOn[share] = std::this_thread::get_id();
        ++runs[share];
    });
    EXPECT_EQ(runs, std::vector<int>(Count, 1));
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    for (unsigned share = 1; share < Count; ++share)
        EXPECT_NE(ranOn[share], std::this_thread::get_id()) << share;
}

TEST(Workers, WithNoThreadToBeHadTheCallersThreadDoesEveryShare)
{
    ThreadHold hold(getpid());
    if (!hold.Ok())
        GTEST_SKIP() << "no thread limit can be set here: " << hold.Reason();
    constexpr unsigned Count = 6;
    std::vector<std::thread::id> ranOn(Count);
    std::vector<int> runs(Count, 0);
    RunWorkers(Count, [&](unsigned share) {
        ranOn[share] = std::this_thread::get_id();
        ++runs[share];
    });
    EXPECT_GT(hold.Refusals(), 0) << "a thread started: the hold did not hold";
    EXPECT_EQ(runs, std::vector<int>(Count, 1));
    for (unsigned share = 0; share < Count; ++share)
        EXPECT_EQ(ranOn[share], std::this_thread::get_id()) << share;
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
