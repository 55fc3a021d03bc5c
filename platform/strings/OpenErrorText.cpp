// Fills in the open error's format with the path and the system's text.
#include "strings/OpenErrorText.h"

#include "strings/SystemErrorText.h"

namespace {

constexpr std::string_view SFOpenError = "Cannot open file \"%s\". %s";

// The format with its two %s replaced in turn.
std::string Format(std::string_view format, std::string_view first, std::string_view second)
{
    std::string text;
    const auto at = format.find("%s");
    const auto next = format.find("%s", at + 2);
    text.reserve(format.size() + first.size() + second.size());
    text.append(format.substr(0, at)).append(first);
    text.append(format.substr(at + 2, next - at - 2)).append(second);
    text.append(format.substr(next + 2));
    return text;
}

} // namespace

std::string OpenErrorText(std::string_view path, int osErrno)
{
    return Format(SFOpenError, path, SystemErrorText(osErrno));
}
