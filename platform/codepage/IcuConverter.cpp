// Opens and closes ICU converters, and tells what kind of charset a name stands for.
#include "codepage/IcuConverter.h"

#include <unicode/ucnv.h>

void CloseConverter::operator()(UConverter* converter) const { ucnv_close(converter); }

OwnedConverter OpenConverter(const std::string& charset)
{
    UErrorCode status = U_ZERO_ERROR;
    OwnedConverter converter(ucnv_open(charset.c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

std::optional<CharsetKind> KindOfCharset(const std::string& charset)
{
    const OwnedConverter converter = OpenConverter(charset);
    if (!converter)
        return std::nullopt;
    return CharsetKind{ucnv_getMaxCharSize(converter.get()) == 1, ucnv_getType(converter.get()) == UCNV_US_ASCII};
}
