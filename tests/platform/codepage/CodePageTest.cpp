// Which character each byte shows on single- and multi-byte pages.
#include "codepage/CodePage.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

TEST(CodePage, KnowsWhichPagesAreSingleByte)
{
    EXPECT_TRUE(CodePage("windows-1251").IsSingleByte());
    EXPECT_FALSE(CodePage("windows-949").IsSingleByte());
}

TEST(CodePage, RefusesAConverterIcuDoesNotHave) { EXPECT_THROW(CodePage("no-such-page"), std::invalid_argument); }

} // namespace
