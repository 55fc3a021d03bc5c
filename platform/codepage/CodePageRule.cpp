// Picks the program's code page: the locale's own 8-bit charset, else its language's ANSI page.
#include "codepage/CodePageRule.h"

#include "codepage/IcuConverter.h"
#include "codepage/IcuLocale.h"
#include "codepage/LocaleEnvironment.h"

namespace {

constexpr const char* CaptionsPage = "windows-1251";
constexpr const char* WesternPage = "windows-1252";

struct LanguagePage {
    std::string_view Language;
    const char* Page;
};

// Windows' ANSI code page of each language that does not use windows-1252, grouped by page.
// clang-format off
constexpr LanguagePage AnsiPages[] = {
    {"be", "windows-1251"}, {"bg", "windows-1251"}, {"kk", "windows-1251"}, {"ky", "windows-1251"},
    {"mk", "windows-1251"}, {"mn", "windows-1251"}, {"ru", "windows-1251"}, {"sr", "windows-1251"},
    {"tt", "windows-1251"}, {"uk", "windows-1251"},
    {"bs", "windows-1250"}, {"cs", "windows-1250"}, {"hr", "windows-1250"}, {"hu", "windows-1250"},
    {"pl", "windows-1250"}, {"ro", "windows-1250"}, {"sk", "windows-1250"}, {"sl", "windows-1250"},
    {"sq", "windows-1250"},
    {"el", "windows-1253"},
    {"tr", "windows-1254"}, {"az", "windows-1254"},
    {"he", "windows-1255"},
    {"ar", "windows-1256"}, {"fa", "windows-1256"}, {"ur", "windows-1256"},
    {"et", "windows-1257"}, {"lt", "windows-1257"}, {"lv", "windows-1257"},
    {"vi", "windows-1258"},
    {"th", "windows-874"},
    {"ja", "windows-932"},
    {"ko", "windows-949"},  {"zh", "windows-936"},
};

// A language written in another script than the one its page above is for.
struct ScriptPage {
    std::string_view Language;
    std::string_view Script;
    const char* Page;
};
constexpr ScriptPage ScriptPages[] = {
    {"sr", "Latn", "windows-1250"}, {"bs", "Cyrl", "windows-1251"}, {"be", "Latn", "windows-1250"},
    {"uz", "Cyrl", "windows-1251"}, {"az", "Cyrl", "windows-1251"}, {"tt", "Latn", "windows-1254"},
    {"zh", "Hant", "windows-950"},
};
// clang-format on

// A charset ICU knows that gives every byte a meaning of its own. Plain ASCII does not count:
// it leaves the upper half of the bytes undefined.
bool IsEightBitCharset(std::string_view charset)
{
    const auto kind = KindOfCharset(std::string(charset));
    return kind && kind->SingleByte && !kind->PlainAscii;
}

// The page of the language in its script (see IcuLocaleOf: "sr_ME" is written in Latin letters).
const char* AnsiPageOf(const IcuLocale& locale)
{
    for (const auto& entry : ScriptPages)
        if (locale.Language == entry.Language && locale.Script == entry.Script)
            return entry.Page;
    for (const auto& entry : AnsiPages)
        if (locale.Language == entry.Language)
            return entry.Page;
    return WesternPage;
}

} // namespace

std::string CodePageNameForLocale(std::string_view ctypeLocaleString)
{
    const LocaleNameParts locale = SplitLocaleName(ctypeLocaleString);
    if (!locale.Charset.empty() && IsEightBitCharset(locale.Charset))
        return std::string(locale.Charset);
    if (NamesNoLanguage(locale))
        return CaptionsPage;
    return AnsiPageOf(IcuLocaleOf(ctypeLocaleString));
}
