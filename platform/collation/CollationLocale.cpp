// Turns the POSIX locale the environment names for collation into an ICU locale id.
#include "collation/CollationLocale.h"

#include "codepage/LocaleEnvironment.h"
#include "system/AsciiLetters.h"

#include <algorithm>
#include <iterator>

std::string CollationLocaleFor(std::string_view localeString)
{
    const LocaleNameParts locale = SplitLocaleName(localeString);
    if (NamesNoLanguage(locale))
        return "root";

    std::string id;
    std::transform(locale.Language.begin(), locale.Language.end(), std::back_inserter(id), AsciiLower);
    const auto territory = locale.Territory;
    if (!territory.empty() && std::all_of(territory.begin(), territory.end(), IsAsciiLetterOrDigit)) {
        id += '_';
        std::transform(territory.begin(), territory.end(), std::back_inserter(id), AsciiUpper);
    }
    return id;
}

std::string UserCollationLocale() { return CollationLocaleFor(LocaleStringFor("LC_COLLATE")); }
