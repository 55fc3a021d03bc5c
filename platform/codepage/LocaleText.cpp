// Finds the charset of the system's locale and decodes the system's own texts with it.
#include "codepage/LocaleText.h"

#include "codepage/CodePage.h"
#include "codepage/IcuConverter.h"

#include <clocale>
#include <langinfo.h>

namespace {

constexpr const char* Utf8 = "UTF-8";

bool IsUsableCharset(const std::string& charset)
{
    const auto kind = KindOfCharset(charset);
    return kind && !kind->PlainAscii;
}

} // namespace

std::string CharsetOfLocale(const std::string& localeName)
{
    const locale_t locale = newlocale(LC_CTYPE_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return Utf8;
    std::string charset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return !charset.empty() && IsUsableCharset(charset) ? charset : Utf8;
}

std::u16string LocaleTextToUnicode(std::string_view bytes)
{
    static const CodePage charset(CharsetOfLocale(""));
    return charset.ToUnicode(bytes);
}
