// The one translation of a POSIX locale name into the ICU locale that the code page and the
// collation are both chosen by.
#pragma once

#include <string>
#include <string_view>

struct IcuLocale {
    std::string Language;  // lower case; empty when the name gives no language
    std::string Script;    // ISO 15924 ("Latn"), empty when ICU knows none
    std::string Territory; // upper case, or empty
};

// The parts of `localeString`, language[_territory][.charset][@modifier]. The script is the one
// the modifier names ("sr_RS@latin": Latn, "uz_UZ@cyrillic": Cyrl), else the one ICU takes as
// likely for the language and territory ("sr_RS": Cyrl, "sr_ME": Latn).
IcuLocale IcuLocaleOf(std::string_view localeString);

// The same as an ICU locale id ("sr_Latn_RS", "sv_Latn_SE"); "root" when the name gives no
// language ("", "C", "POSIX", "C.UTF-8").
std::string IcuLocaleFor(std::string_view localeString);
