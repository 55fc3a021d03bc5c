// A child process that only waits, so that its procfs files hold the same bytes at every read:
// its /proc/PID/maps, which reports size 0 like every procfs file, lists some hundreds of
// mappings (more than a page of text).
#pragma once

#include "tests/support/WaitingChild.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <utility>
#include <unistd.h>

class QuietChild {
public:
    QuietChild()
    {
        if (child_.Answer() != 1)
            std::abort();
        // Under ThreadSanitizer the forked child's run-time still maps and splits memory for a few
        // milliseconds after the child answers; the child is quiet once its maps have read the
        // same for a tenth of a second.
        std::string last = BytesOf(MapsPath());
        for (int same = 0, reads = 0; same < 10 && reads < 500; ++reads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::string now = BytesOf(MapsPath());
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
    }

    std::string MapsPath() const { return "/proc/" + std::to_string(child_.Pid()) + "/maps"; }

    // What `path` holds, read to its end.
    static std::string BytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    WaitingChild child_{[] {
        // Pages of alternating access, so that each one is a mapping of its own.
        constexpr int Pages = 300;
        const long page = sysconf(_SC_PAGESIZE);
        auto* area = static_cast<char*>(mmap(nullptr, Pages * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        for (int i = 0; area != MAP_FAILED && i < Pages; i += 2)
            mprotect(area + i * page, page, PROT_READ);
        return char{1};
    }};
};
