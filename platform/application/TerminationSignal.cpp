// Turns SIGTERM and SIGHUP into the end of the event loop, through a pipe the loop watches.
#include "TerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// The ends of a session: shut-down and log-off send SIGTERM, a closing terminal or login
// session SIGHUP.
constexpr int EndSignals[] = {SIGTERM, SIGHUP};
// What each had before: one ignored at the start (as nohup does with SIGHUP) stays ignored.
struct sigaction previous[std::size(EndSignals)];
bool installed[std::size(EndSignals)] = {};
// Set by the first signal taken: from then on the program is ending, and more of them
// (log-off sends SIGTERM and SIGHUP close together) must not end it some other way.
volatile std::sig_atomic_t taken = 0;

void OnTerminationSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; a full pipe means the loop has been told already.
    // errno is kept: the signal may come between a failed read and the look at its errno.
    const int savedErrno = errno;
    taken = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void QuitOnTerminationSignal(QObject* owner)
{
    if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(EndSignals); ++i) {
        if (sigaction(EndSignals[i], nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN)
            continue;
        installed[i] = sigaction(EndSignals[i], &action, nullptr) == 0;
    }
}

void RestoreTerminationSignal()
{
    // Held back while the actions change, so that none comes between the look at `taken` and
    // the action it decides.
    sigset_t held;
    sigset_t before;
    sigemptyset(&held);
    for (const int signal : EndSignals)
        sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(EndSignals); ++i) {
        if (installed[i])
            sigaction(EndSignals[i], taken != 0 ? &ignore : &previous[i], nullptr);
        installed[i] = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
