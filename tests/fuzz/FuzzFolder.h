// A working folder in memory (tmpfs) for fuzz targets, made once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

// The initializer of a local static runs once, so only the first call makes a folder and enters
// it. WriteFuzzFile's relative names then land there.
inline void EnterFuzzFolder()
{
    static const bool entered = [] {
        std::string pattern
            = access("/dev/shm", W_OK) == 0 ? "/dev/shm/stringsort-fuzz-XXXXXX" : "/tmp/stringsort-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0)
            std::abort();
        return true;
    }();
    (void)entered;
}

// Truncates first, so nothing of a longer earlier input remains. write may take only part of the
// data: if 60 of 100 bytes go out, the next round sends the other 40.
inline void WriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = write(fd, data + done, size - done);
        if (wrote <= 0)
            std::abort();
        done += static_cast<std::size_t>(wrote);
    }
    close(fd);
}
