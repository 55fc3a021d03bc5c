// The whole-file read: one buffer of the size at opening, or growing for a file of unknown size.
#include "files/WholeFileRead.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace {

// Where a file that reports size 0 starts: procfs and sysfs files mostly hold a page or less.
constexpr std::size_t UnknownSizeStart = 4096;

} // namespace

int ReadWholeFile(SharedReadFile& file, std::size_t maxBytes, std::vector<char>& bytes)
{
    if (file.Size() > maxBytes)
        throw std::bad_alloc();
    // One byte more than the file's: room for the byte 0, and the end of a file of unknown
    // size shows in a read that still has room.
    std::vector<char> read(
        file.Size() != 0 ? static_cast<std::size_t>(file.Size()) + 1 : std::min(UnknownSizeStart, maxBytes + 1));
    std::size_t filled = 0;
    for (;;) {
        if (filled == read.size()) { // only a file of unknown size fills its buffer
            if (filled > maxBytes)
                throw std::bad_alloc();
            read.resize(std::min(2 * read.size(), maxBytes + 1));
        }
        const long got = file.Read(read.data() + filled, read.size() - filled);
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    read.resize(filled + 1); // reading stops with room left, so this never grows the buffer
    read[filled] = '\0';
    bytes.swap(read);
    return 0;
}
