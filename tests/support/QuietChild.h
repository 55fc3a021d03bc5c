// A child process that only waits, so that its procfs files hold the same bytes at every read:
// its /proc/PID/maps, which reports size 0 like every procfs file, lists some hundreds of
// mappings (more than a page of text).
#pragma once

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

class QuietChild {
public:
    QuietChild()
    {
        int ready[2];
        if (pipe(ready) != 0)
            std::abort();
        child_ = fork();
        if (child_ == 0) {
            // Pages of alternating access, so that each one is a mapping of its own.
            constexpr int Pages = 300;
            const long page = sysconf(_SC_PAGESIZE);
            auto* area = static_cast<char*>(mmap(nullptr, Pages * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            for (int i = 0; area != MAP_FAILED && i < Pages; i += 2)
                mprotect(area + i * page, page, PROT_READ);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char byte = 0;
        if (read(ready[0], &byte, 1) != 1)
            std::abort();
        close(ready[0]);
    }
    ~QuietChild()
    {
        if (child_ <= 0)
            return; // no child was made: kill(-1) would reach every process of the user
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    QuietChild(const QuietChild&) = delete;
    QuietChild& operator=(const QuietChild&) = delete;

    std::string MapsPath() const { return "/proc/" + std::to_string(child_) + "/maps"; }

    // What `path` holds, read to its end.
    static std::string BytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    pid_t child_ = -1;
};
