// Another process holding a write lock on a file, as an editor saving it would.
#pragma once

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class WriterLock {
public:
    enum class Kind { Posix, Flock };

    WriterLock(const std::string& path, Kind kind)
    {
        int ready[2];
        if (pipe(ready) != 0)
            std::abort();
        child_ = fork();
        if (child_ == 0) {
            // Not the handler a test's application may have installed: SIGTERM must end this
            // process at once, whenever it comes, and tell the parent's event loop nothing.
            std::signal(SIGTERM, SIG_DFL);
            close(ready[0]);
            const int fd = open(path.c_str(), O_RDWR);
            bool locked = false;
            if (fd >= 0) {
                if (kind == Kind::Flock) {
                    locked = flock(fd, LOCK_EX) == 0;
                } else {
                    struct flock range = {};
                    range.l_type = F_WRLCK;
                    range.l_whence = SEEK_SET;
                    locked = fcntl(fd, F_SETLK, &range) == 0;
                }
            }
            const char answer = locked ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1)
                _exit(1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char answer = 'n';
        locked_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~WriterLock()
    {
        if (child_ <= 0)
            return; // no child was made: kill(-1) would reach every process of the user
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool Locked() const { return locked_; }

private:
    pid_t child_ = -1;
    bool locked_ = false;
};
