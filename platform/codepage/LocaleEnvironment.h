// Which locale the environment names for one category, read the POSIX way.
#pragma once

#include <string>
#include <string_view>

// The parts of a POSIX locale name: language[_territory][.charset][@modifier].
struct LocaleNameParts {
    std::string_view Language;
    std::string_view Territory;
    std::string_view Charset;
    std::string_view Modifier;
};
LocaleNameParts SplitLocaleName(std::string_view localeString);

// True for "", "C" and "POSIX" as a language: the locale names no language.
bool NamesNoLanguage(const LocaleNameParts& parts);

// The first of LC_ALL, `categoryVariable` (say "LC_CTYPE") and LANG that is set and not
// empty, or "" when none is.
std::string LocaleStringFor(const char* categoryVariable);
