// The one rule that picks the program's code page from the user's locale.
#pragma once

#include <string>
#include <string_view>

// `ctypeLocaleString` is a POSIX locale name, language[_territory][.charset][@modifier].
// 1. A single-byte 8-bit charset named by the locale is taken as it stands ("KOI8-R").
// 2. Otherwise (UTF-8, or no charset) the Windows ANSI code page of the locale's language in
//    its script: the one its modifier names ("sr_RS@latin"), else ICU's likely one.
// 3. A locale without a language ("", "C", "POSIX", "C.UTF-8") gives windows-1251, the code
//    page of the program's own Cyrillic captions.
// The result is an ICU converter name.
std::string CodePageNameForLocale(std::string_view ctypeLocaleString);
