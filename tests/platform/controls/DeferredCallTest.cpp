// A deferred call whose posting fails for want of memory is asked for again by the next
// Schedule: one failed post must not stop every later refresh of a control.
#include "controls/DeferredCall.h"
#include "tests/support/WidgetsTestApplication.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// While set, the next allocation through operator new fails, as when memory has run out.
thread_local bool failNextAllocation = false;

} // namespace

void* operator new(std::size_t size)
{
    if (failNextAllocation) {
        failNextAllocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}
// The form that returns null instead, replaced too: what it allocates comes back through the
// delete above, so it must come from the same malloc (an address sanitizer checks the pairing).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

TEST(DeferredCall, AFailedPostIsPostedAgainByTheNextSchedule)
{
    WidgetsTestApplication();
    QObject context;
    int runs = 0;
    DeferredCall call(&context, [&] { ++runs; });

    failNextAllocation = true;
    EXPECT_THROW(call.Schedule(), std::bad_alloc);
    failNextAllocation = false;
    ProcessPostedEvents();
    EXPECT_EQ(runs, 0);

    call.Schedule();
    call.Schedule();
    ProcessPostedEvents();
    EXPECT_EQ(runs, 1);
}

TEST(DeferredCall, AsksBeforeItRunsRunItOnce)
{
    WidgetsTestApplication();
    QObject context;
    int runs = 0;
    DeferredCall call(&context, [&] { ++runs; });
    for (int ask = 0; ask < 3; ++ask)
        call.Schedule();
    ProcessPostedEvents();
    call.Schedule();
    ProcessPostedEvents();
    EXPECT_EQ(runs, 2);
}

} // namespace
