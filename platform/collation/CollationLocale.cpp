#include "collation/CollationLocale.h"

#include "codepage/LocaleEnvironment.h"

#include <algorithm>

namespace {

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string CollationLocaleFor(std::string_view localeString)
{
    const LocaleNameParts locale = SplitLocaleName(localeString);
    if (NamesNoLanguage(locale))
        return "root";

    std::string id;
    std::transform(locale.Language.begin(), locale.Language.end(), std::back_inserter(id), Lower);
    const auto territory = locale.Territory;
    if (!territory.empty() && std::all_of(territory.begin(), territory.end(), IsAlnum)) {
        id += '_';
        std::transform(territory.begin(), territory.end(), std::back_inserter(id), Upper);
    }
    return id;
}

std::string UserCollationLocale() { return CollationLocaleFor(LocaleStringFor("LC_COLLATE")); }
