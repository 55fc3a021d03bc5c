// Which collation the user's locale asks for.
#pragma once

#include <string>
#include <string_view>

// The ICU locale id of a POSIX locale name, as IcuLocaleFor reads it: "sv_SE.UTF-8" gives
// "sv_SE", "sr_RS.UTF-8@latin" "sr_Latn_RS"; "root" when it names no language.
std::string CollationLocaleFor(std::string_view localeString);

// The collation locale of the first of LC_ALL, LC_COLLATE and LANG that is set, read now.
std::string UserCollationLocale();
