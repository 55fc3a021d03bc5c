// Which ICU collation a locale name asks for.
#include "collation/CollationLocale.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(CollationLocale, TakesLanguageScriptAndTerritory)
{
    const std::pair<const char*, const char*> cases[] = {
        {"sv_SE.UTF-8", "sv_Latn_SE"},
        {"de_DE@euro", "de_Latn_DE"},
        {"sr_RS.UTF-8@latin", "sr_Latn_RS"},
        {"ru", "ru_Cyrl"},
        {"es_419.UTF-8", "es_Latn_419"},
        {"", "root"},
        {"C", "root"},
        {"POSIX", "root"},
        {"C.UTF-8", "root"},
    };
    for (const auto& [locale, collation] : cases)
        EXPECT_EQ(CollationLocaleFor(locale), collation) << '"' << locale << '"';
}

TEST(CollationLocale, ComesFromLcAllThenLcCollateThenLang)
{
    {
        ScopedEnvironment env{{"LC_ALL", "sv_SE.UTF-8"}, {"LC_COLLATE", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}};
        EXPECT_EQ(UserCollationLocale(), "sv_Latn_SE");
    }
    {
        ScopedEnvironment env{{"LC_ALL", nullptr}, {"LC_COLLATE", "de_DE.UTF-8"}, {"LC_CTYPE", "sv_SE"},
            {"LANG", "fr_FR"}};
        EXPECT_EQ(UserCollationLocale(), "de_Latn_DE");
    }
    {
        ScopedEnvironment env{{"LC_ALL", nullptr}, {"LC_COLLATE", nullptr}, {"LANG", "fr_FR.UTF-8"}};
        EXPECT_EQ(UserCollationLocale(), "fr_Latn_FR");
    }
}

} // namespace
