// Splitting loaded text into items on several threads, each part starting where an item does.
#include "strings/LoadedItems.h"

#include "system/ByteScan.h"
#include "system/WorkShares.h"
#include "system/Workers.h"

#include <algorithm>
#include <new>

namespace {

// Less text than this a thread is not worth the thread's start.
constexpr std::size_t BytesPerThread = 512 << 10;

// Calls item(begin, end) for each item of text[from, to), which begins and ends with an item
// (or ends the text); `end` is where its line end is, or `to`. Neither reads nor writes a byte
// outside the part, so that parts can be split side by side.
template <class Item>
void ForEachItem(char* text, std::size_t from, std::size_t to, Item item)
{
    char* const limit = text + to;
    char* begin = text + from;
    while (begin < limit) {
        char* end = begin + FirstOf<'\r', '\n'>(begin, static_cast<std::size_t>(limit - begin));
        const bool crLf = end + 1 < limit && end[0] == '\r' && end[1] == '\n';
        item(begin, end);
        begin = end + (crLf ? 2 : 1);
    }
}

// The first item's beginning at or after `at`: never the LF of a CR LF, so that a part's last
// line end lies wholly in it.
std::size_t ItemBeginningFrom(const char* text, std::size_t size, std::size_t at)
{
    if (at == 0 || at >= size)
        return std::min(at, size);
    if (text[at - 1] == '\n' || (text[at - 1] == '\r' && text[at] != '\n'))
        return at; // just after a line end
    if (text[at - 1] == '\r')
        return at + 1; // the LF of a CR LF
    const std::size_t end = at + FirstOf<'\r', '\n'>(text + at, size - at);
    const bool crLf = end + 1 < size && text[end] == '\r' && text[end + 1] == '\n';
    return std::min(size, end + (crLf ? 2 : 1));
}

} // namespace

std::vector<std::uint32_t> SplitLoadedItems(char* text, std::size_t size, std::size_t maxCount)
{
    const WorkShares shares = ShareWorkOnCores(size, BytesPerThread);
    const unsigned parts = shares.threads;
    std::vector<std::size_t> from(parts + 1);
    for (unsigned p = 0; p <= parts; ++p)
        from[p] = ItemBeginningFrom(text, size, shares.Begin(p));

    // Counted first, so that the offsets take just 4 bytes an item: a vector that grows as it
    // goes holds up to three times that while it moves.
    std::vector<std::size_t> counts(parts + 1, 0);
    RunWorkers(parts, [&](unsigned p) {
        std::size_t count = 0;
        ForEachItem(text, from[p], from[p + 1], [&](char*, char*) { ++count; });
        counts[p + 1] = count;
    });
    for (unsigned p = 0; p < parts; ++p)
        counts[p + 1] += counts[p];
    if (counts[parts] > maxCount)
        throw std::bad_alloc();

    std::vector<std::uint32_t> items(counts[parts]);
    RunWorkers(parts, [&](unsigned p) {
        std::uint32_t* next = items.data() + counts[p];
        ForEachItem(text, from[p], from[p + 1], [&](char* begin, char* end) {
            *next++ = static_cast<std::uint32_t>(begin - text);
            *end = '\0';
        });
    });
    return items;
}
