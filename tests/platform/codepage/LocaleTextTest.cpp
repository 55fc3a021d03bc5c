// The system's own charset, used to show file names and the system's error texts.
#include "codepage/LocaleText.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleText, PlainAndMissingLocalesReadAsUtf8)
{
    EXPECT_EQ(CharsetOfLocale("C"), "UTF-8");
    EXPECT_EQ(CharsetOfLocale("POSIX"), "UTF-8");
    EXPECT_EQ(CharsetOfLocale("C.UTF-8"), "UTF-8");
    EXPECT_EQ(CharsetOfLocale("xx_NOWHERE.KOI8-R"), "UTF-8"); // not installed
}

TEST(LocaleText, DecodesInTheCharsetOfTheEnvironment)
{
    ScopedEnvironment env{{"LC_ALL", "C.UTF-8"}};
    EXPECT_EQ(LocaleTextToUnicode("/home/\xD0\xBA\xD1\x82\xD0\xBE/term.txt"), u"/home/кто/term.txt");
    EXPECT_EQ(LocaleTextToUnicode("bad \xE9 byte"), u"bad \uFFFD byte");
}

} // namespace
