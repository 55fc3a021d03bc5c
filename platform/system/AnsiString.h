// The program's string: a counted sequence of 8-bit characters with value semantics.
// Characters are bytes of the program's code page and are never converted.
#pragma once

#include <string>
#include <string_view>

using AnsiString = std::string;

// A control keeps its texts NUL-terminated: what is handed to it ends at its first byte 0.
inline std::string_view UpToFirstNul(std::string_view text)
{
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}
