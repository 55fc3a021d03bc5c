// How POSIX locale names read as ICU locales, and the code page each then gets.
#include "codepage/CodePageRule.h"
#include "codepage/IcuLocale.h"

#include <gtest/gtest.h>

#include <span>

namespace {

struct NameCase {
    const char* Posix;
    const char* Icu;
    const char* Page;
};

// Every modifier of glibc's locales, each with the charset its name gives (UTF-8 or none, so
// that the page follows the language and script).
const NameCase ModifierCases[] = {
    {"sr_RS.UTF-8@latin", "sr_Latn_RS", "windows-1250"},
    {"be_BY.UTF-8@latin", "be_Latn_BY", "windows-1250"},
    {"nan_TW.UTF-8@latin", "nan_Latn_TW", "windows-1252"},
    {"uz_UZ.UTF-8@cyrillic", "uz_Cyrl_UZ", "windows-1251"},
    {"tt_RU.UTF-8@iqtelif", "tt_Latn_RU", "windows-1254"},
    {"ks_IN.UTF-8@devanagari", "ks_Deva_IN", "windows-1252"},
    {"sd_IN.UTF-8@devanagari", "sd_Deva_IN", "windows-1252"},
    {"de_DE@euro", "de_Latn_DE", "windows-1252"},
    {"el_GR@euro", "el_Grek_GR", "windows-1253"},
    {"ca_ES.UTF-8@valencia", "ca_Latn_ES", "windows-1252"},
    {"aa_ER.UTF-8@saaho", "aa_Latn_ER", "windows-1252"},
    {"gez_ET.UTF-8@abegede", "gez_Ethi_ET", "windows-1252"},
    {"sr_RS@LATIN", "sr_Latn_RS", "windows-1250"},
    {"sr_RS@no-such-modifier", "sr_Cyrl_RS", "windows-1251"},
};

// Without a modifier: the script ICU finds likely for the language where it is spoken.
const NameCase LikelyScriptCases[] = {
    {"sr_RS.UTF-8", "sr_Cyrl_RS", "windows-1251"},
    {"sr_ME.UTF-8", "sr_Latn_ME", "windows-1250"},
    {"be_BY.UTF-8", "be_Cyrl_BY", "windows-1251"},
    {"uz_UZ.UTF-8", "uz_Latn_UZ", "windows-1252"},
    {"zh_TW.UTF-8", "zh_Hant_TW", "windows-950"},
    {"zh_SG.UTF-8", "zh_Hans_SG", "windows-936"},
    {"ru", "ru_Cyrl", "windows-1251"},
    {"es_419.UTF-8", "es_Latn_419", "windows-1252"},
    {"xx_YY", "xx_YY", "windows-1252"}, // a language ICU does not know keeps its name
    {"C.UTF-8", "root", "windows-1251"},
    {"", "root", "windows-1251"},
};

TEST(IcuLocale, ReadsTheScriptFromTheModifierOrTheLanguage)
{
    for (const auto& cases : {std::span<const NameCase>(ModifierCases), std::span<const NameCase>(LikelyScriptCases)})
        for (const auto& [posix, icu, page] : cases) {
            EXPECT_EQ(IcuLocaleFor(posix), icu) << posix;
            EXPECT_EQ(CodePageNameForLocale(posix), page) << posix;
        }
}

} // namespace
