// Another program appending to a file as fast as the disk takes it, without any lock: a thread
// that writes numbered lines in blocks until it is stopped, or has written its bound.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

class AppendingWriter {
public:
    // Starts appending to `path` (which must exist) lines "grown N" ended by LF, a block of
    // them a write, until Stop(), `maxBytes` written, or `maxTime` gone, whichever comes first.
    explicit AppendingWriter(const std::string& path, std::size_t maxBytes = 256u << 20,
        std::chrono::seconds maxTime = std::chrono::seconds(30))
        : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC))
    {
        thread_ = std::thread([this, maxBytes, maxTime] { Append(maxBytes, maxTime); });
    }
    ~AppendingWriter() { Stop(); }
    AppendingWriter(const AppendingWriter&) = delete;
    AppendingWriter& operator=(const AppendingWriter&) = delete;

    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Waits until at least `bytes` have been appended; false when the writer stopped before.
    bool WaitForWritten(std::size_t bytes) const
    {
        while (written_ < bytes) {
            if (done_)
                return written_ >= bytes;
            std::this_thread::yield();
        }
        return true;
    }

private:
    void Append(std::size_t maxBytes, std::chrono::seconds maxTime)
    {
        const auto deadline = std::chrono::steady_clock::now() + maxTime;
        std::string block;
        const auto goOn
            = [&] { return fd_ >= 0 && !stop_ && written_ < maxBytes && std::chrono::steady_clock::now() < deadline; };
        for (unsigned long line = 0; goOn();) {
            block.clear();
            for (int i = 0; i < 256; ++i) {
                char text[32];
                block.append(text, static_cast<std::size_t>(std::snprintf(text, sizeof text, "grown %lu\n", line++)));
            }
            const ssize_t put = ::write(fd_, block.data(), block.size());
            if (put <= 0)
                break;
            written_ += static_cast<std::size_t>(put);
        }
        done_ = true;
    }

    int fd_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> done_ = false;
    std::atomic<std::size_t> written_ = 0;
    std::thread thread_;
};
