// The end signals' actions around the application object's life: caught while it lives, put
// back as they were when it goes, and ignored from then on once one has been taken, so that a
// second signal during the end steps does not end the program some other way.
#include "application/PlatformApplication.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool ActionIs(int signal, void (*handler)(int))
{
    struct sigaction now = {};
    return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == handler;
}

// Runs `body` in a child process with its own application object; returns its exit code
// (-1 when a signal ended it). `body` returns false for a failed check.
int InChild(const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TerminationSignal, CaughtWhileTheApplicationLivesAndPutBackWhenItGoes)
{
    EXPECT_EQ(InChild([] {
        int argc = 1;
        char name[] = "stringsort";
        char* argv[] = {name, nullptr};
        bool ok = ActionIs(SIGTERM, SIG_DFL) && ActionIs(SIGHUP, SIG_DFL);
        {
            PlatformApplication application(argc, argv);
            ok = ok && !ActionIs(SIGTERM, SIG_DFL) && !ActionIs(SIGHUP, SIG_DFL);
        }
        return ok && ActionIs(SIGTERM, SIG_DFL) && ActionIs(SIGHUP, SIG_DFL);
    }),
        0);
}

TEST(TerminationSignal, OnceOneIsTakenBothAreIgnoredWhenTheApplicationGoes)
{
    EXPECT_EQ(InChild([] {
        int argc = 1;
        char name[] = "stringsort";
        char* argv[] = {name, nullptr};
        {
            PlatformApplication application(argc, argv);
            std::raise(SIGTERM);
        }
        const bool ignored = ActionIs(SIGTERM, SIG_IGN) && ActionIs(SIGHUP, SIG_IGN);
        // More of them now change nothing: the process is still here to say so.
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        return ignored;
    }),
        0);
}

} // namespace
