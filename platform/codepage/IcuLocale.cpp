// Reads a POSIX locale name as ICU's language, script and territory.
#include "codepage/IcuLocale.h"

#include "codepage/LocaleEnvironment.h"
#include "system/AsciiLetters.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <iterator>

namespace {

struct ModifierScript {
    std::string_view Modifier;
    std::string_view Script;
};

// The modifiers glibc's locales use that name a script. The others are left out on purpose:
// "euro" names only a currency, "valencia" sorts and is written as Catalan is, and ICU has no
// data of Saho ("saaho", aa_ER) nor the abegede order of Ge'ez ("abegede", gez_ER/gez_ET).
// "iqtelif" is the Latin alphabet of Tatar.
constexpr ModifierScript ModifierScripts[]
    = {{"latin", "Latn"}, {"cyrillic", "Cyrl"}, {"devanagari", "Deva"}, {"iqtelif", "Latn"}};

std::string ScriptOfModifier(std::string_view modifier)
{
    for (const auto& entry : ModifierScripts)
        if (SameIgnoringAsciiCase(modifier, entry.Modifier))
            return std::string(entry.Script);
    return {};
}

// The script ICU's likely subtags give `id`, or "" when ICU knows none.
std::string LikelyScriptOf(const std::string& id)
{
    char full[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(id.c_str(), full, sizeof full, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    char script[ULOC_SCRIPT_CAPACITY];
    const int32_t length = uloc_getScript(full, script, sizeof script, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return std::string(script, static_cast<std::size_t>(length));
}

} // namespace

IcuLocale IcuLocaleOf(std::string_view localeString)
{
    const LocaleNameParts name = SplitLocaleName(localeString);
    IcuLocale locale;
    if (NamesNoLanguage(name))
        return locale;
    std::transform(name.Language.begin(), name.Language.end(), std::back_inserter(locale.Language), AsciiLower);
    const auto territory = name.Territory;
    if (!territory.empty() && std::all_of(territory.begin(), territory.end(), IsAsciiLetterOrDigit))
        std::transform(territory.begin(), territory.end(), std::back_inserter(locale.Territory), AsciiUpper);
    locale.Script = ScriptOfModifier(name.Modifier);
    if (locale.Script.empty())
        locale.Script
            = LikelyScriptOf(locale.Territory.empty() ? locale.Language : locale.Language + '_' + locale.Territory);
    return locale;
}

std::string IcuLocaleFor(std::string_view localeString)
{
    const IcuLocale locale = IcuLocaleOf(localeString);
    if (locale.Language.empty())
        return "root";
    std::string id = locale.Language;
    for (const std::string* part : {&locale.Script, &locale.Territory})
        if (!part->empty())
            id += '_' + *part;
    return id;
}
