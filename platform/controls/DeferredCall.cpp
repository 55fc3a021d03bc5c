// Posting a deferred call once to the event loop.
#include "controls/DeferredCall.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

DeferredCall::DeferredCall(QObject* context, std::function<void()> call) : context_(context), call_(std::move(call)) {}

void DeferredCall::Post()
{
    // Qt drops the posted call when the context goes first. Pending only once posted: a post
    // that fails (no memory) leaves the next Schedule to post again.
    const auto run = [this] { RunNow(); };
    QMetaObject::invokeMethod(context_, run, Qt::QueuedConnection);
    pending_ = true;
}

void DeferredCall::RunNow()
{
    if (!pending_)
        return;
    pending_ = false;
    call_();
}
