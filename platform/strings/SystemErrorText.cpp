// Takes the system's text for an errno value and trims what the error messages do not quote.
#include "strings/SystemErrorText.h"

#include <cstring>

std::string TrimSystemText(std::string_view text)
{
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.' && last != 0x7F)
            break;
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string SystemErrorText(int osErrno)
{
    char buffer[256];
    // The GNU form: returns the text, which need not be in the buffer.
    const char* text = strerror_r(osErrno, buffer, sizeof buffer);
    return TrimSystemText(text);
}
