// Sets the user's locale one category at a time, so that one uninstalled locale (the one a
// user names for the code page of their files, say) leaves the language of messages alone.
#include "codepage/UserLocale.h"

#include <clocale>

void SetUserLocale()
{
    if (std::setlocale(LC_ALL, "") != nullptr)
        return;
    static constexpr int Categories[] = {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY, LC_MESSAGES, LC_PAPER,
        LC_NAME, LC_ADDRESS, LC_TELEPHONE, LC_MEASUREMENT, LC_IDENTIFICATION};
    for (const int category : Categories)
        std::setlocale(category, "");
    if (std::setlocale(LC_CTYPE, "") == nullptr)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
