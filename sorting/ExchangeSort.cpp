#include "ExchangeSort.h"

#include <vector>

void ExchangeSortByDoubleLoop(ExchangeSortState& state)
{
    auto& text = state.Text;
    const auto length = static_cast<std::int32_t>(text.size());
    if (length < 2)
        return;
    auto byteAt = [&](std::int32_t position) -> unsigned char& {
        return reinterpret_cast<unsigned char&>(text[static_cast<std::size_t>(position - 1)]);
    };
    for (state.Position = 1; state.Position <= length - 1; ++state.Position)
        for (state.InnerPosition = state.Position + 1; state.InnerPosition <= length; ++state.InnerPosition)
            if (byteAt(state.InnerPosition) < byteAt(state.Position)) {
                state.SwapChar = byteAt(state.Position);
                byteAt(state.Position) = byteAt(state.InnerPosition);
                byteAt(state.InnerPosition) = state.SwapChar;
            }
}

namespace {

// When, in the run of the double loop, an exchange happened: its pass and its inner position.
struct Moment {
    std::size_t pass = 0;
    std::size_t at = 0;
    bool operator<(const Moment& other) const { return pass != other.pass ? pass < other.pass : at < other.at; }
};

// The last exchange that moves a byte of `threshold` or more across a byte below it, if any.
// Seen through "below or not", a pass of the double loop exchanges at most once: when its
// first byte is not below, with the first byte below after it. That makes the whole run a
// single sweep.
bool LastCrossing(const unsigned char* bytes, std::size_t length, unsigned char threshold,
                  std::vector<std::uint32_t>& raisedIn, std::uint32_t round, Moment& last)
{
    bool found = false;
    std::size_t below = 0; // next candidate for the first byte below after the pass's start
    for (std::size_t pass = 0; pass < length; ++pass) {
        const bool notBelow = raisedIn[pass] == round || bytes[pass] >= threshold;
        if (!notBelow)
            continue;
        if (below <= pass)
            below = pass + 1;
        while (below < length && bytes[below] >= threshold)
            ++below;
        if (below >= length)
            break; // nothing below is left to the right of this or any later pass
        raisedIn[below] = round;
        last = {pass, below};
        found = true;
        ++below;
    }
    return found;
}

} // namespace

// The double loop ends with the bytes in order; what is left to find is SwapChar, the larger
// byte of its last exchange. An exchange of bytes x > y is a crossing for every threshold t
// with y < t <= x, so the last exchange is the latest of the thresholds' last crossings, and
// its larger byte is the highest threshold that shares it. Thresholds between two byte values
// present behave alike, so one sweep for each distinct value suffices.
void ExchangeSort(ExchangeSortState& state)
{
    auto& text = state.Text;
    const auto length = static_cast<std::int32_t>(text.size());
    if (length < 2)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());

    std::size_t count[256] = {};
    for (std::size_t i = 0; i < text.size(); ++i)
        ++count[bytes[i]];

    std::vector<std::uint32_t> raisedIn(text.size(), 0);
    std::uint32_t round = 0;
    bool exchanged = false;
    Moment latest;
    bool smallestSeen = false;
    for (int value = 0; value < 256; ++value) {
        if (count[value] == 0)
            continue;
        if (!smallestSeen) { // nothing is below the smallest byte
            smallestSeen = true;
            continue;
        }
        Moment last;
        if (!LastCrossing(bytes, text.size(), static_cast<unsigned char>(value), raisedIn, ++round, last))
            continue;
        if (!exchanged || !(last < latest)) { // a tie is the same exchange, seen from a higher threshold
            exchanged = true;
            latest = last;
            state.SwapChar = static_cast<unsigned char>(value);
        }
    }

    std::size_t at = 0;
    for (int value = 0; value < 256; ++value)
        for (std::size_t n = count[value]; n > 0; --n)
            text[at++] = static_cast<char>(value);

    // Where the double loop leaves its counters.
    state.Position = length;
    state.InnerPosition = length + 1;
}
