// Which collation the user's locale asks for.
#pragma once

#include <string>
#include <string_view>

// The ICU locale id of a POSIX locale name: its language and territory ("sv_SE.UTF-8"
// gives "sv_SE"); "root" when it names no language ("", "C", "POSIX", "C.UTF-8").
std::string CollationLocaleFor(std::string_view localeString);

// The collation locale of the first of LC_ALL, LC_COLLATE and LANG that is set, read now.
std::string UserCollationLocale();
