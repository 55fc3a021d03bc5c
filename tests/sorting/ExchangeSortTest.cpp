// The fast exchange sort against the plain double loop: same bytes, same end state.
#include "sorting/ExchangeSort.h"

#include "tests/testing/ExchangeSortByDoubleLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

// Runs the same text through ExchangeSortByDoubleLoop, the reference, and through ExchangeSort,
// then compares the whole end state. The two positions and SwapChar must match as well as the
// text, so a faster sort that only orders the bytes correctly is not enough. Both states start
// with the same distinct values 7, 8 and 9, which exposes a field that one sort sets and the other
// leaves alone. Fixed and random texts go through this helper; texts too short to sort are checked
// against literal values.
void ExpectSameAsDoubleLoop(const std::string& text, const std::string& label)
{
    ExchangeSortState reference{text, 7, 8, 9};
    ExchangeSortState fast{text, 7, 8, 9};
    ExchangeSortByDoubleLoop(reference);
    ExchangeSort(fast);
    EXPECT_EQ(fast.Text, reference.Text) << label;
    EXPECT_EQ(fast.Position, reference.Position) << label;
    EXPECT_EQ(fast.InnerPosition, reference.InnerPosition) << label;
    EXPECT_EQ(fast.SwapChar, reference.SwapChar) << label;
}

TEST(ExchangeSort, AgreesWithTheDoubleLoopOnFixedInputs)
{
    std::string everyByte;
    // The counter is an int so that it can reach -1 and end the loop; an unsigned byte would wrap
    // round to 255.
    for (int b = 255; b >= 0; --b)
        everyByte += static_cast<char>(b);
    // The text that begins with a zero byte needs its length of 5, or it would be built empty.
    const std::string cases[] = {
        "",
        "a",
        "ab",
        "ba",
        "aaaa",
        "dcba",
        "zyxwvutsrqponmlkjihgfedcba",
        everyByte,
        everyByte + everyByte,
        std::string("\0\xff\x80\x7f\x01", 5),
        "bAa",
        "abab",
        // one byte out of place, early or late; already in order; a high byte only at the start
        std::string(500, 'a') + "b" + std::string(500, 'a'),
        std::string(700, 'b') + "a",
        "c" + std::string(600, 'b'),
        std::string(300, 'a') + std::string(300, 'b') + std::string(300, 'c'),
        "\xff" + std::string(400, 'x') + "y",
    };
    for (const auto& text : cases)
        ExpectSameAsDoubleLoop(text, "length " + std::to_string(text.size()));
}

TEST(ExchangeSort, AgreesWithTheDoubleLoopOnRandomTexts)
{
    std::mt19937 random(20261222);
    // Most lengths sit just below, at and just above a power of two, where code that works in
    // blocks would change its path.
    for (std::size_t length : {2, 3, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257, 1000, 4097}) {
        for (int alphabet : {2, 33, 256}) {
            std::uniform_int_distribution<int> byte(0, alphabet - 1);
            std::string text(length, '\0');
            // For 33, the draws 0 to 32 are folded into the 32 bytes 0xE0 to 0xFF, with both 0 and
            // 32 giving 0xE0. An alphabet of 2 gives long texts full of duplicates.
            for (auto& c : text)
                c = static_cast<char>(alphabet == 33 ? 0xE0 + byte(random) % 32 : byte(random));
            ExpectSameAsDoubleLoop(text, std::to_string(length) + " of " + std::to_string(alphabet));
        }
    }
}

TEST(ExchangeSort, ShortTextsLeaveTheStateAlone)
{
    for (const char* text : {"", "x"}) {
        ExchangeSortState state{text, 11, 12, 13};
        ExchangeSort(state);
        EXPECT_EQ(state.Text, text);
        EXPECT_EQ(state.Position, 11);
        EXPECT_EQ(state.InnerPosition, 12);
        EXPECT_EQ(state.SwapChar, 13);
    }
}

// A label holds at most 2^31 - 1 bytes, the counters' own limit: the text is sorted and the
// counters end where 32-bit ones would, with nothing computed past their range.
TEST(ExchangeSort, ATextOfTheCountersLimitIsSortedWithoutOverflow)
{
    constexpr std::int32_t Limit = std::numeric_limits<std::int32_t>::max();
    ExchangeSortState state{std::string(static_cast<std::size_t>(Limit), 'a'), 0, 0, 0};
    state.Text.front() = 'b';
    ExchangeSort(state);
    EXPECT_EQ(state.Text.front(), 'a');
    EXPECT_EQ(state.Text.back(), 'b');
    EXPECT_EQ(state.Text.find('b'), state.Text.size() - 1);
    EXPECT_EQ(state.SwapChar, 'b');
    EXPECT_EQ(state.Position, Limit);
    EXPECT_EQ(state.InnerPosition, std::numeric_limits<std::int32_t>::min());
}

} // namespace
