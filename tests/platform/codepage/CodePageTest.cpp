// Which character each byte shows on single- and multi-byte pages.
#include "codepage/CodePage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DecodeCase {
    const char* Page;
    std::string_view Bytes;
    std::u16string_view Text;
};

using namespace std::string_view_literals;

const DecodeCase DecodeCases[] = {
    {"windows-1251", "\xC0\xE1\xE2 \xA8\xB8 \xDA\xFA\xDC\xFC"sv, u"Абв Ёё ЪъЬь"},
    {"windows-1251", "Latin\x1A\x00!"sv, u"Latin\x1A\0!"sv}, // Ctrl-Z and byte 0 are characters too
    {"windows-1252", "\x80 r\xE9sum\xE9 \xF6"sv, u"€ résumé ö"},
    {"windows-1253", "\xC1\xD2\xFF"sv, u"Α\uFFFD\uFFFD"}, // D2 and FF are not defined
    // Bytes without a letter of their own are the C1 controls of the same number, as on Windows.
    {"windows-1251", "\x98"sv, u"\u0098"},
    {"windows-1252", "\x81\x8D\x8F\x90\x9D"sv, u"\u0081\u008D\u008F\u0090\u009D"},
    {"KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4"sv, u"Привет"},
    {"windows-932", "a\x82\xA0z"sv, u"aあz"},
    {"windows-932", "\x82"sv, u"\uFFFD"}, // a lead byte without its trail byte
    {"windows-936", "\xC4\xE3\xBA\xC3"sv, u"你好"},
    {"UTF-8", "\xD0\x96\xFF!"sv, u"Ж\uFFFD!"},
};

TEST(CodePage, DecodesEachByteOrSequence)
{
    for (const auto& [page, bytes, text] : DecodeCases) {
        const CodePage codePage(page);
        EXPECT_EQ(codePage.ToUnicode(bytes), text) << page << ": " << bytes;
    }
}

TEST(CodePage, ReusesTheTextItIsGiven)
{
    const CodePage page("windows-932");
    std::u16string text = u"left over from before";
    page.ToUnicode("\x82\xA0", text);
    EXPECT_EQ(text, u"あ");
    page.ToUnicode("", text);
    EXPECT_EQ(text, u"");
}

TEST(CodePage, GivesEachThreadTheSameTextAsOneThreadAlone)
{
    const CodePage page("windows-932");
    // Shift-JIS: kana, kanji, half-width katakana, NEC and IBM extensions, bytes the page
    // does not define, a lead byte with a wrong trail byte and one cut off at the end.
    const std::vector<std::string_view> bytes = {
        "a\x82\xA0z"sv,
        "\x88\x9F\x88\xA0 \x93\xFA\x96\x7B\x8C\xEA"sv,
        "\xB1\xB2\xB3 \xDF"sv,
        "\x87\x40\x87\x41 \xFA\x40"sv,
        "x\xFFy\x85\x40z"sv,
        "\x82\x20!"sv,
        "\x93\xFA\x82"sv,
        ""sv,
        "plain ASCII, a little longer than the rest of them, with\x00a zero byte"sv,
    };
    std::vector<std::u16string> alone;
    for (const std::string_view text : bytes)
        alone.push_back(page.ToUnicode(text));
    EXPECT_EQ(alone[0], u"aあz");
    EXPECT_EQ(alone[4], u"x\uFFFDy\uFFFDz");
    EXPECT_EQ(alone[6], u"日\uFFFD");

    constexpr int Threads = 8;
    constexpr int Rounds = 2000;
    std::vector<int> mismatches(Threads, 0);
    std::vector<std::thread> workers;
    for (int thread = 0; thread < Threads; ++thread) {
        workers.emplace_back([&, thread] {
            std::u16string reused;
            for (int round = 0; round < Rounds; ++round) {
                // Each thread starts at a different string, so different texts are in work at once.
                const std::size_t index = static_cast<std::size_t>(round + thread) % bytes.size();
                page.ToUnicode(bytes[index], reused);
                if (reused != alone[index] || page.ToUnicode(bytes[index]) != alone[index])
                    ++mismatches[static_cast<std::size_t>(thread)];
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int thread = 0; thread < Threads; ++thread)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(thread)], 0) << "thread " << thread;
}

TEST(CodePage, KnowsWhichPagesAreSingleByte)
{
    EXPECT_TRUE(CodePage("windows-1251").IsSingleByte());
    EXPECT_FALSE(CodePage("windows-949").IsSingleByte());
}

TEST(CodePage, TakesNoMoreBytesForCharactersThanTheyCanNeed)
{
    // Each text is three of the page's widest characters.
    const struct {
        const char* Page;
        std::string_view Bytes;
        std::size_t MostBytes;
    } cases[] = {
        {"windows-1252", "\xE9\xE9\xE9", 3},
        {"windows-932", "\x82\xA0\x82\xA0\x82\xA0", 12},
        {"UTF-8", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 12},
        {"GB18030", "\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30", 12},
    };
    for (const auto& [page, bytes, mostBytes] : cases) {
        const CodePage codePage(page);
        const std::size_t most = codePage.MostBytesFor(3);
        EXPECT_EQ(most, mostBytes) << page;
        std::size_t characters = 0;
        for (const char16_t unit : codePage.ToUnicode(bytes.substr(0, most)))
            characters += (unit & 0xFC00) != 0xDC00; // a low surrogate ends a character begun before
        EXPECT_EQ(characters, 3u) << page;
    }
}

TEST(CodePage, RefusesAConverterIcuDoesNotHave) { EXPECT_THROW(CodePage("no-such-page"), std::invalid_argument); }

} // namespace
