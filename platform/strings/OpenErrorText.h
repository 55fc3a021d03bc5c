// The message of a file that could not be opened or read.
#pragma once

#include <string>
#include <string_view>

// "Cannot open file "<path>". <the system's text for errno value `osErrno`>".
std::string OpenErrorText(std::string_view path, int osErrno);
