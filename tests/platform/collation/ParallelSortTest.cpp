// The sort on many threads gives exactly the one-thread order, on a list like the ones people
// keep: repeats, case variants, two-word terms, both scripts.
#include "codepage/CodePage.h"
#include "collation/LocaleCollator.h"
#include "collation/StableSort.h"
#include "system/Workers.h"
#include "strings/TStringList.h"

#include "bench/inputs/InputFiles.h"

#include "tests/support/TempFolder.h"
#include "tests/testing/StableSortOnOneThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t Lines = 100'000;

// The lines of generated text, each ended by CR LF.
std::vector<std::string_view> LinesOf(const std::string& bytes)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(std::string_view(bytes).substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The generated file's lines, and their order as the one-thread sort finds it.
struct RealisticTerms {
    std::string bytes = MakeTerms(Lines);
    std::vector<std::string_view> lines;
    std::vector<std::uint32_t> expected;
    const CodePage page{"windows-1251"};

    RealisticTerms() : lines(LinesOf(bytes))
    {
        expected.resize(lines.size());
        std::iota(expected.begin(), expected.end(), 0u);
        LocaleCollator collator("ru_RU", page);
        const auto lineOf = [this](std::uint32_t i) { return lines[i]; };
        StableSortOnOneThread(expected, lineOf, collator);
    }
};

const RealisticTerms& Terms()
{
    static const RealisticTerms terms;
    return terms;
}

class ParallelSort : public testing::TestWithParam<unsigned> {};

TEST_P(ParallelSort, GivesTheOneThreadOrder)
{
    const RealisticTerms& terms = Terms();
    ASSERT_EQ(terms.lines.size(), Lines);
    std::vector<std::uint32_t> order(terms.lines.size());
    std::iota(order.begin(), order.end(), 0u);
    LocaleCollator collator("ru_RU", terms.page);
    const auto lineOf = [&](std::uint32_t i) { return terms.lines[i]; };
    StableSort(order, lineOf, collator, GetParam());
    EXPECT_TRUE(order == terms.expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, ParallelSort, testing::Values(1u, 2u, 3u, 7u, 16u, UsableCores()),
    [](const testing::TestParamInfo<unsigned>& info) {
        return "Case" + std::to_string(info.index) + "With" + std::to_string(info.param) + "Threads";
    });

// Handles that do not rise: the same lines under a shuffled permutation of handles.
struct ShuffledTerms {
    std::vector<std::uint32_t> handles;
    std::vector<std::uint32_t> expected;

    ShuffledTerms()
    {
        const RealisticTerms& terms = Terms();
        handles.resize(terms.lines.size());
        std::iota(handles.begin(), handles.end(), 0u);
        std::shuffle(handles.begin(), handles.end(), std::mt19937(20261222));
        expected = handles;
        LocaleCollator collator("ru_RU", terms.page);
        const auto lineOf = [&](std::uint32_t i) { return terms.lines[i]; };
        StableSortOnOneThread(expected, lineOf, collator);
    }
};

TEST_P(ParallelSort, GivesTheOneThreadOrderOfHandlesThatDoNotRise)
{
    static const ShuffledTerms shuffled;
    const RealisticTerms& terms = Terms();
    std::vector<std::uint32_t> order = shuffled.handles;
    LocaleCollator collator("ru_RU", terms.page);
    const auto lineOf = [&](std::uint32_t i) { return terms.lines[i]; };
    StableSort(order, lineOf, collator, GetParam());
    EXPECT_TRUE(order == shuffled.expected);
}

// Lists whose keys all fall into one bucket, or share their first six bytes, are split further
// and sorted on every thread: the order stays the one-thread order.
struct ShapeCase {
    const char* Name;
    std::string (*Make)();
};

std::string RealisticTermsOfOneFirstLetter()
{
    std::string text;
    const std::string terms = MakeTerms(60'000);
    for (std::size_t at = 0; at < terms.size();) {
        const std::size_t end = terms.find("\r\n", at) + 2;
        text += '\xE0'; // a
        text.append(terms, at, end - at);
        at = end;
    }
    // One line of another first letter, which no sample finds: the heads are taken from the
    // keys' first bytes, and the one large bucket is split.
    text.insert(text.find("\r\n", text.size() / 3) + 2, "b\r\n");
    return text;
}

// Lines that all begin alike but for two, which no sample of a few evenly spaced lines finds.
std::string SharedStartButTwo()
{
    std::string text = MakeAddresses(60'000, true);
    text.insert(text.find("\r\n", 1001 * 38) + 2, "zz\r\n");
    text.insert(text.find("\r\n", 40'001 * 38) + 2, "ab\r\n");
    return text;
}

const ShapeCase ShapeCases[] = {
    {"SharedStartButTwo", SharedStartButTwo},
    {"SharedStart", [] { return MakeAddresses(60'000, true); }},
    {"SharedEnd", [] { return MakeAddresses(60'000, false); }},
    {"OneFirstLetter", RealisticTermsOfOneFirstLetter},
    // Every tie repeated: the keys of equal items are made once in each thread's share.
    {"SharedStartTwice", [] { return MakeAddresses(30'000, true) + MakeAddresses(30'000, true); }},
};

class ShapedLists : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapedLists, GiveTheOneThreadOrderOnAnyNumberOfThreads)
{
    const CodePage page("windows-1251");
    const std::string bytes = GetParam().Make();
    const std::vector<std::string_view> lines = LinesOf(bytes);
    const auto lineOf = [&](std::uint32_t i) { return lines[i]; };
    std::vector<std::uint32_t> expected(lines.size());
    std::iota(expected.begin(), expected.end(), 0u);
    LocaleCollator collator("ru_RU", page);
    StableSortOnOneThread(expected, lineOf, collator);
    for (const unsigned threads : {2u, 3u, 7u, 16u}) {
        std::vector<std::uint32_t> order(lines.size());
        std::iota(order.begin(), order.end(), 0u);
        StableSort(order, lineOf, collator, threads);
        EXPECT_TRUE(order == expected) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapedLists, testing::ValuesIn(ShapeCases),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.Name); });

// A list too small for a second thread is sorted without buckets, to the same order.
TEST(SmallListSort, GivesTheOneThreadOrder)
{
    const CodePage page("windows-1251");
    for (const std::string& bytes : {MakeTerms(20'000), MakeAddresses(5'000, true)}) {
        const std::vector<std::string_view> lines = LinesOf(bytes);
        const auto lineOf = [&](std::uint32_t i) { return lines[i]; };
        std::vector<std::uint32_t> expected(lines.size());
        std::iota(expected.begin(), expected.end(), 0u);
        std::shuffle(expected.begin(), expected.end(), std::mt19937(38));
        std::vector<std::uint32_t> order = expected;
        LocaleCollator collator("ru_RU", page);
        StableSortOnOneThread(expected, lineOf, collator);
        StableSort(order, lineOf, collator, 4);
        EXPECT_TRUE(order == expected) << lines.size() << " lines";
    }
}

// Memory running out on a worker thread reaches the caller, whether it happens while the first
// keys are made or while the keys of tied items are made again; the items stay as they were.
TEST(ParallelSort, RaisesAWorkersErrorAndLeavesTheItems)
{
    const CodePage page("windows-1252");
    // Two texts in turn, of keys longer than the head: the items of each text tie.
    std::vector<std::string> items(40'000);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = i % 2 == 0 ? "characteristically similar" : "also characteristically similar";
    for (const int failingCall : {1, 2}) {
        std::vector<std::uint32_t> order(items.size());
        std::iota(order.rbegin(), order.rend(), 0u);
        const std::vector<std::uint32_t> before = order;
        std::atomic<int> callsOfTheFailingItem{0};
        LocaleCollator collator("en_US", page);
        const TextOf textOf = [&](std::uint32_t i) {
            if (i == 1234 && ++callsOfTheFailingItem == failingCall)
                throw std::bad_alloc();
            return std::string_view(items[i]);
        };
        EXPECT_THROW(StableSort(order, textOf, collator, 4), std::bad_alloc) << "call " << failingCall;
        EXPECT_EQ(callsOfTheFailingItem, failingCall);
        EXPECT_TRUE(order == before) << "call " << failingCall;
    }
}

// The same with handles that rise, as a list's do after its load: by the time of the failure the
// sort has given back the pages of handles it read, and it puts them back.
TEST(ParallelSort, RaisesAWorkersErrorAndPutsBackTheHandlesItGaveBack)
{
    const CodePage page("windows-1252");
    // Two texts in turn, so that by the time the keys of tied items are made again the sort has
    // moved the handles out of their first order.
    std::vector<std::string> items(200'000);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = i % 2 == 0 ? "characteristically similar" : "also characteristically similar";
    // Chunks are handed out in the items' order, so that the one that holds ReadBeforeIt was
    // taken before the failing item's: the failing call waits until its pages are given back,
    // whichever thread took it.
    constexpr std::uint32_t FailingItem = 90'000, ReadBeforeIt = 60'000;
    for (const int failingCall : {1, 2}) {
        std::vector<std::uint32_t> order(items.size());
        std::iota(order.begin(), order.end(), 0u);
        const std::vector<std::uint32_t> before = order;
        std::atomic<int> callsOfTheFailingItem{0};
        std::uint32_t handleSeenAtTheFailure = 1;
        bool listEmptyAtTheFailure = false;
        // The sort holds the handles' memory meanwhile; the list itself is empty.
        const std::uint32_t* const held = order.data();
        LocaleCollator collator("en_US", page);
        const TextOf textOf = [&](std::uint32_t i) {
            if (i == FailingItem && ++callsOfTheFailingItem == failingCall) {
                listEmptyAtTheFailure = order.empty();
                // Bounded only so that a sort that never gives the page back fails rather than hangs.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                const volatile std::uint32_t& seen = held[ReadBeforeIt];
                while ((handleSeenAtTheFailure = seen) != 0 && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::yield();
                throw std::bad_alloc();
            }
            return std::string_view(items[i]);
        };
        EXPECT_THROW(StableSort(order, textOf, collator, 4), std::bad_alloc) << "call " << failingCall;
        EXPECT_EQ(callsOfTheFailingItem, failingCall);
        EXPECT_EQ(handleSeenAtTheFailure, 0u) << "call " << failingCall << ": its page was not given back";
        EXPECT_TRUE(listEmptyAtTheFailure) << "call " << failingCall << ": the list was seen half given back";
        EXPECT_EQ(order.data(), held) << "call " << failingCall << ": the same memory handed back";
        EXPECT_TRUE(order == before) << "call " << failingCall;
    }
}

TEST(ParallelSortOfAStringList, GivesTheOneThreadOrderOfTheFile)
{
    const RealisticTerms& terms = Terms();
    TempFolder folder;
    folder.Write("term.txt", terms.bytes);
    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    LocaleCollator collator("ru_RU", terms.page);
    list.Sort(collator);
    ASSERT_EQ(static_cast<std::size_t>(list.Count()), terms.expected.size());
    std::size_t differences = 0;
    for (int k = 0; k < list.Count(); ++k)
        differences += list.Strings(k) != terms.lines[terms.expected[static_cast<std::size_t>(k)]];
    EXPECT_EQ(differences, 0u);
}

} // namespace
