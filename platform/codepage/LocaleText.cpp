#include "codepage/LocaleText.h"

#include "codepage/CodePage.h"

#include <unicode/ucnv.h>

#include <clocale>
#include <langinfo.h>
#include <memory>

namespace {

constexpr const char* Utf8 = "UTF-8";

bool IsUsableCharset(const char* charset)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(charset, &status), &ucnv_close);
    return U_SUCCESS(status) && ucnv_getType(converter.get()) != UCNV_US_ASCII;
}

} // namespace

std::string CharsetOfLocale(const std::string& localeName)
{
    const locale_t locale = newlocale(LC_CTYPE_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return Utf8;
    std::string charset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return !charset.empty() && IsUsableCharset(charset.c_str()) ? charset : Utf8;
}

std::u16string LocaleTextToUnicode(std::string_view bytes)
{
    static const CodePage charset(CharsetOfLocale(""));
    return charset.ToUnicode(bytes);
}
