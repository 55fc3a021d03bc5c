// A child process that does one thing, tells the parent how it went in one byte, and then
// waits until the object ends it: for tests that need another process to hold something.
#pragma once

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

class WaitingChild {
public:
    // Runs `prepare` in the child; its byte is Answer(), or 0 when none came.
    explicit WaitingChild(const std::function<char()>& prepare)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            const char answer = prepare();
            if (write(ready[1], &answer, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(ready[1]);
        if (child_ > 0 && read(ready[0], &answer_, 1) != 1)
            answer_ = 0;
        close(ready[0]);
    }
    ~WaitingChild()
    {
        if (child_ <= 0)
            return; // no child was made: kill(-1) would reach every process of the user
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    pid_t Pid() const { return child_; }
    char Answer() const { return answer_; }

private:
    pid_t child_ = -1;
    char answer_ = 0;
};
