// A readable name for a parameterised test's case, made from the text the case is about, so
// that the test list and a failure name the case rather than the bytes of its parameter.
#pragma once

#include "system/AsciiLetters.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace case_name_detail {

inline bool IsUtf8(std::string_view text)
{
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c;
        U8_NEXT(text.data(), at, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

// UTF-8 text in Latin letters (so "ПРОГРАММА" reads "PROGRAMMA"); other bytes as they are.
inline std::string InAsciiLetters(std::string_view text)
{
    static const std::unique_ptr<icu::Transliterator> toAscii = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!toAscii || !IsUtf8(text))
        return std::string(text);
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    toAscii->transliterate(unicode);
    std::string ascii;
    return unicode.toUTF8String(ascii);
}

inline const char* WordFor(char c)
{
    switch (c) {
    case '.':
        return "period";
    case '/':
        return "slash";
    case '?':
        return "question";
    case ':':
        return "colon";
    case '!':
        return "bang";
    case '(':
        return "open";
    case ')':
        return "close";
    case '-':
        return "hyphen";
    case ' ':
        return "space";
    default:
        return nullptr;
    }
}

} // namespace case_name_detail

// Letters and digits stay, a space between two words becomes '_', and every other byte a word
// of its own ("period", "slash", "space", or "byteC0"), so that texts which differ only in a
// mark still get different names.
inline std::string CaseName(std::string_view text)
{
    using namespace case_name_detail;
    const std::string ascii = InAsciiLetters(text);
    const auto isWordByte = [&](std::size_t i) { return i < ascii.size() && IsAsciiLetterOrDigit(ascii[i]); };
    std::string name;
    const auto separate = [&] {
        if (!name.empty() && name.back() != '_')
            name += '_';
    };
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const char c = ascii[i];
        if (isWordByte(i)) {
            name += c;
        } else if (c == ' ' && i > 0 && isWordByte(i - 1) && isWordByte(i + 1)) {
            name += '_';
        } else {
            separate();
            if (const char* word = WordFor(c)) {
                name += word;
            } else {
                char byte[8];
                std::snprintf(byte, sizeof byte, "byte%02X", static_cast<unsigned char>(c));
                name += byte;
            }
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "empty" : name;
}
