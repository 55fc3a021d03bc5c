// Splits a POSIX locale name into its parts and finds which one the environment sets.
#include "codepage/LocaleEnvironment.h"

#include "system/AsciiLetters.h"

#include <algorithm>
#include <cstdlib>

LocaleNameParts SplitLocaleName(std::string_view name)
{
    LocaleNameParts parts;
    if (const auto at = name.find('@'); at != std::string_view::npos) {
        parts.Modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        parts.Charset = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    if (const auto underscore = name.find('_'); underscore != std::string_view::npos) {
        parts.Territory = name.substr(underscore + 1);
        name = name.substr(0, underscore);
    }
    parts.Language = name;
    return parts;
}

bool NamesNoLanguage(const LocaleNameParts& parts)
{
    const auto language = parts.Language;
    const bool letters = !language.empty() && std::all_of(language.begin(), language.end(), IsAsciiLetter);
    return !letters || language == "C" || language == "POSIX";
}

std::string LocaleStringFor(const char* categoryVariable)
{
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}
