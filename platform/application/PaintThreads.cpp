// The painting pool's threads, started once and kept.
#include "PaintThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <dlfcn.h>
#include <memory>
#include <system_error>
#include <thread>

namespace {

// Qt's painting has used the global pool, and later a pool of its own that only a private
// function returns; that function is looked up by name where this Qt has it.
QThreadPool* PaintPool()
{
    for (const char* name :
        {"_ZN22QGuiApplicationPrivate15qtGuiThreadPoolEv", "_ZN18QThreadPoolPrivate13qtGuiInstanceEv"})
        if (void* function = dlsym(RTLD_DEFAULT, name))
            return reinterpret_cast<QThreadPool* (*)()>(function)(); // nullptr: painting uses no pool
    return QThreadPool::globalInstance();
}

bool ThreadsCanStart()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

void ReservePaintThreads()
{
    QThreadPool* pool = PaintPool();
    if (pool == nullptr)
        return;
    // Two share out a fill well enough for one window.
    constexpr int Wanted = 2;
    pool->setExpiryTimeout(-1);
    struct Gate {
        QSemaphore Started, Go;
    };
    const auto gate = std::make_shared<Gate>();
    int kept = 0;
    for (; kept < Wanted && ThreadsCanStart(); ++kept) {
        // Each waits until all have started, so that each start is a new thread.
        pool->start([gate] {
            gate->Started.release();
            gate->Go.acquire();
        });
        if (!gate->Started.tryAcquire(1, 5000))
            break; // refused after all: its share is lost, and the pool counts it as running
    }
    pool->setMaxThreadCount(std::max(kept, 1));
    gate->Go.release(Wanted);
}
