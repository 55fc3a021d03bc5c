// The whole-file read: one buffer of the size at opening, filled in parts on several threads,
// or growing for a file of unknown size.
#include "files/WholeFileRead.h"

#include "system/WorkShares.h"
#include "system/Workers.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

namespace {

// Where a file that reports size 0 starts: procfs and sysfs files mostly hold a page or less.
constexpr std::size_t UnknownSizeStart = 4096;
// A part smaller than this is not worth a thread; and past a few threads at once, copying from
// the system's cache is bound by the memory, not by the threads.
constexpr std::size_t BytesPerPart = 1 << 20;
constexpr unsigned MostParts = 8;

// One read after another into `read` from the start, growing it for a file of unknown size.
int ReadInTurn(SharedReadFile& file, std::size_t maxBytes, ReadBuffer& read, std::size_t& filled)
{
    filled = 0;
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
            return 0;
        filled += static_cast<std::size_t>(got);
    }
}

// The parts of a file of known size read side by side. A file that shrank meanwhile ends at
// the first part that came up short, as one read after another would have ended there.
int ReadInParts(const SharedReadFile& file, ReadBuffer& read, const WorkShares& parts, std::size_t& filled)
{
    std::vector<std::size_t> got(parts.threads, 0);
    std::vector<int> errors(parts.threads, 0);
    RunWorkers(parts.threads, [&](unsigned p) {
        const std::size_t from = parts.Begin(p), to = parts.End(p);
        std::size_t at = from;
        while (at < to) {
            const long n = file.ReadAt(read.data() + at, to - at, at);
            if (n < 0) {
                errors[p] = errno;
                return;
            }
            if (n == 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        got[p] = at - from;
    });
    filled = 0;
    for (unsigned p = 0; p < parts.threads; ++p) {
        if (errors[p] != 0)
            return errors[p];
        filled += got[p];
        if (got[p] < parts.End(p) - parts.Begin(p))
            break;
    }
    return 0;
}

} // namespace

int ReadWholeFile(SharedReadFile& file, std::size_t maxBytes, ReadBuffer& bytes)
{
    if (file.Size() > maxBytes)
        throw std::bad_alloc();
    const auto size = static_cast<std::size_t>(file.Size());
    // One byte more than the file's: room for the byte 0, and the end of a file of unknown
    // size shows in a read that still has room.
    ReadBuffer read(size != 0 ? size + 1 : std::min(UnknownSizeStart, maxBytes + 1));
    std::size_t filled = 0;
    const WorkShares parts = ShareWorkOnCores(size, BytesPerPart, MostParts);
    const int error = size != 0 && parts.threads > 1 ? ReadInParts(file, read, parts, filled)
                                                     : ReadInTurn(file, maxBytes, read, filled);
    if (error != 0)
        return error;
    read.resize(filled + 1); // reading stops with room left, so this never grows the buffer
    read[filled] = '\0';
    bytes.swap(read);
    return 0;
}
