// The system's text for an error code, as the program's error messages quote it.
#pragma once

#include <string>
#include <string_view>

// `text` without trailing spaces, control characters and periods.
std::string TrimSystemText(std::string_view text);
// The system's text for errno value `osErrno` (in the language of the current C locale), trimmed.
std::string SystemErrorText(int osErrno);
