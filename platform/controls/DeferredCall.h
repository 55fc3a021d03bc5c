// A call that runs once, later, from the event loop, however often it is asked for before
// then: work that many quick changes would each set off (laying out a caption, showing added
// rows) is done once for all of them.
#pragma once

#include <functional>

class QObject;

class DeferredCall {
public:
    // `call` runs in `context`'s thread, never after `context` is gone; the DeferredCall must
    // not outlive `context` (a member of it, typically).
    DeferredCall(QObject* context, std::function<void()> call);

    // Asks for the call; asks made before it has run add nothing.
    void Schedule()
    {
        if (!pending_) // asked for once per added row, a million times over
            Post();
    }
    // Runs an asked-for call now instead of later.
    void RunNow();
    // Forgets an asked-for call (its work has been done another way).
    void Drop() { pending_ = false; }

private:
    void Post();

    QObject* const context_;
    const std::function<void()> call_;
    bool pending_ = false;
};
