// The rule that picks the program's code page from the locale, and where the locale comes from.
#include "codepage/CodePage.h"
#include "codepage/CodePageRule.h"
#include "codepage/LocaleEnvironment.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

struct RuleCase {
    const char* Locale;
    const char* Page;
};

const RuleCase RuleCases[] = {
    // 1. a single-byte charset of the locale, as it stands
    {"ru_RU.CP1251", "CP1251"},
    {"ru_RU.KOI8-R", "KOI8-R"},
    {"uk_UA.KOI8-U", "KOI8-U"},
    {"de_DE.ISO-8859-1", "ISO-8859-1"},
    {"de_DE.ISO-8859-15@euro", "ISO-8859-15"},
    {"th_TH.TIS-620", "TIS-620"},
    // 2. UTF-8, a multi-byte charset, no charset, or one ICU does not know: the language's page
    {"ru_RU.UTF-8", "windows-1251"},
    {"ru_RU", "windows-1251"},
    {"uk_UA.utf8", "windows-1251"},
    {"bg_BG.UTF-8", "windows-1251"},
    {"sr_RS.UTF-8", "windows-1251"},
    {"sr_RS.UTF-8@latin", "windows-1250"},
    {"sr_RS@latin", "windows-1250"},
    {"ru_RU.NO-SUCH-CHARSET", "windows-1251"},
    {"en_US.ANSI_X3.4-1968", "windows-1252"},
    {"cs_CZ.UTF-8", "windows-1250"},
    {"pl_PL", "windows-1250"},
    {"sq_AL.UTF-8", "windows-1250"},
    {"el_GR.UTF-8", "windows-1253"},
    {"tr_TR.UTF-8", "windows-1254"},
    {"az_AZ", "windows-1254"},
    {"he_IL.UTF-8", "windows-1255"},
    {"ar_EG.UTF-8", "windows-1256"},
    {"fa_IR", "windows-1256"},
    {"lt_LT.UTF-8", "windows-1257"},
    {"vi_VN", "windows-1258"},
    {"th_TH.UTF-8", "windows-874"},
    {"ja_JP.UTF-8", "windows-932"},
    {"ja_JP.EUC-JP", "windows-932"},
    {"zh_CN.UTF-8", "windows-936"},
    {"zh_SG.GBK", "windows-936"},
    {"zh_TW.UTF-8", "windows-950"},
    {"zh_HK.BIG5-HKSCS", "windows-950"},
    {"ko_KR.EUC-KR", "windows-949"},
    {"en_US.UTF-8", "windows-1252"},
    {"de_DE@euro", "windows-1252"},
    {"sv_SE.UTF-8", "windows-1252"},
    {"fr", "windows-1252"},
    // 3. no language: the page of the program's own captions
    {"", "windows-1251"},
    {"C", "windows-1251"},
    {"POSIX", "windows-1251"},
    {"C.UTF-8", "windows-1251"},
    {"C.utf8", "windows-1251"},
};

TEST(CodePageRule, PicksThePageOfEachLocale)
{
    for (const auto& [locale, page] : RuleCases) {
        const std::string chosen = CodePageNameForLocale(locale);
        EXPECT_EQ(chosen, page) << "locale \"" << locale << '"';
        EXPECT_NO_THROW(CodePage{chosen}) << chosen; // every page chosen is one ICU has
    }
}

TEST(LocaleEnvironment, TakesTheFirstSetOfLcAllTheCategoryAndLang)
{
    {
        ScopedEnvironment env{{"LC_ALL", "ru_RU.KOI8-R"}, {"LC_CTYPE", "de_DE"}, {"LANG", "en_US"}};
        EXPECT_EQ(LocaleStringFor("LC_CTYPE"), "ru_RU.KOI8-R");
    }
    {
        ScopedEnvironment env{{"LC_ALL", ""}, {"LC_CTYPE", "de_DE"}, {"LANG", "en_US"}};
        EXPECT_EQ(LocaleStringFor("LC_CTYPE"), "de_DE"); // empty counts as not set
    }
    {
        ScopedEnvironment env{{"LC_ALL", nullptr}, {"LC_CTYPE", "de_DE"}, {"LANG", "en_US"}};
        EXPECT_EQ(LocaleStringFor("LC_COLLATE"), "en_US"); // another category is not looked at
    }
    {
        ScopedEnvironment env{{"LC_ALL", nullptr}, {"LC_CTYPE", nullptr}, {"LANG", nullptr}};
        EXPECT_EQ(LocaleStringFor("LC_CTYPE"), "");
    }
}

TEST(CodePageRule, TheProgramsPageIsChosenOnceFromTheEnvironment)
{
    {
        ScopedEnvironment env{{"LC_ALL", nullptr}, {"LC_CTYPE", "uk_UA.KOI8-U"}, {"LANG", "en_US.UTF-8"}};
        EXPECT_EQ(CodePage::Program().Name(), "KOI8-U");
    }
    ScopedEnvironment later{{"LC_ALL", "el_GR.UTF-8"}};
    EXPECT_EQ(CodePage::Program().Name(), "KOI8-U");
}

} // namespace
