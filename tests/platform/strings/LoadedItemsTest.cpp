// Splitting loaded text into items in parts gives the items of one part, wherever the parts
// meet: inside an item, on a CR, between the CR and LF of a line end, among empty lines.
#include "strings/LoadedItems.h"
#include "system/WorkShares.h"

#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

struct Split {
    std::vector<std::uint32_t> items;
    std::string text; // with the zeros written over the line ends
};

Split SplitInParts(const std::string& input, unsigned parts)
{
    Split split{{}, input};
    split.text.push_back('\0');
    const ForcedShares forced(parts);
    split.items = SplitLoadedItems(split.text.data(), input.size(), NoLimit);
    return split;
}

using namespace std::string_literals;

struct LineCase {
    const char* Name;
    std::string Text;
    std::vector<std::uint32_t> Items;
    std::string Zeroed; // the text afterwards, with its closing 0
};

const LineCase LineCases[] = {
    {"Empty", "", {}, "\0"s},
    {"CrLfEnds", "ab\r\ncd\r\n", {0, 4}, "ab\0\ncd\0\n\0"s},
    {"LoneCrAndLf", "a\rb\nc", {0, 2, 4}, "a\0b\0c\0"s},
    {"LfCrIsTwoEnds", "a\n\rb", {0, 2, 3}, "a\0\0b\0"s},
    {"EmptyLines", "\r\n\r\n\n\r", {0, 2, 4, 5}, "\0\n\0\n\0\0\0"s},
    {"CrCrLf", "a\r\r\nb", {0, 2, 4}, "a\0\0\nb\0"s},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.Name; }

class LoadedItemsLines : public testing::TestWithParam<LineCase> {};

TEST_P(LoadedItemsLines, FollowTheLineRulesInAnyNumberOfParts)
{
    const LineCase& c = GetParam();
    for (const unsigned parts : {1u, 2u, 3u, 5u, 16u}) {
        const Split split = SplitInParts(c.Text, parts);
        EXPECT_EQ(split.items, c.Items) << parts << " parts";
        EXPECT_EQ(split.text, c.Zeroed) << parts << " parts";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LoadedItemsLines, testing::ValuesIn(LineCases),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST(LoadedItems, PartsMeetingAnywhereGiveTheItemsOfOnePart)
{
    std::mt19937 random(20261222);
    const char bytes[] = {'a', 'b', '\r', '\n'};
    for (int round = 0; round < 200; ++round) {
        std::string text(1 + random() % 300, 'a');
        for (char& c : text)
            c = bytes[random() % 4];
        const Split whole = SplitInParts(text, 1);
        for (const unsigned parts : {2u, 3u, 4u, 7u, 13u, 64u}) {
            const Split split = SplitInParts(text, parts);
            ASSERT_EQ(split.items, whole.items) << testing::PrintToString(text) << " in " << parts << " parts";
            ASSERT_EQ(split.text, whole.text) << testing::PrintToString(text) << " in " << parts << " parts";
        }
    }
}

TEST(LoadedItems, MoreItemsThanAllowedThrowAndLeaveTheText)
{
    std::string text = "a\nb\nc\n";
    text.push_back('\0');
    const std::string before = text;
    const ForcedShares forced(2);
    EXPECT_THROW(SplitLoadedItems(text.data(), text.size() - 1, 2), std::bad_alloc);
    EXPECT_EQ(text, before);
}

} // namespace
