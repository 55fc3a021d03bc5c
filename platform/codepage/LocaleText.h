// Text in the system's own charset (file names, the system's error texts) turned into
// Unicode for display.
#pragma once

#include <string>
#include <string_view>

// The charset of the locale `localeName` ("" for the one LC_ALL, LC_CTYPE and LANG name),
// as an ICU converter name. A locale that is not installed, or is plain ASCII, gives UTF-8.
std::string CharsetOfLocale(const std::string& localeName);

// Decodes `bytes` in the charset of the environment's locale, found once. Undecodable bytes
// give U+FFFD.
std::u16string LocaleTextToUnicode(std::string_view bytes);
