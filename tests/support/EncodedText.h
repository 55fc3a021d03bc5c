// A test's UTF-16 text written in a code page, through ICU.
#pragma once

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <string>

inline std::string Encode(const char* page, const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::string bytes(4 * text.size() + 1, '\0');
    const int32_t length = ucnv_convert(page, "UTF-16LE", bytes.data(), static_cast<int32_t>(bytes.size()),
        reinterpret_cast<const char*>(text.data()), static_cast<int32_t>(2 * text.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}
