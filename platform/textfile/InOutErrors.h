// The text-file reader's error codes, the message text of each, and the checked step that
// raises EInOutError from a code.
#pragma once

#include "system/AnsiString.h"

// A code of the table below has a text of its own; any other operating-system error is
// reported with its errno value.
struct InOutCode {
    int Value = 0;
    bool RawOsError = false; // Value is an errno outside the table

    explicit operator bool() const { return Value != 0; }
};

enum : int {
    ioFileNotFound = 2,
    ioInvalidFilename = 3,
    ioTooManyOpenFiles = 4,
    ioAccessDenied = 5,
    ioSharingViolation = 32,
    ioReadBeyondEnd = 100,
    ioDiskFull = 101,
    ioFileNotOpen = 103,
    ioInvalidNumericInput = 106,
};

InOutCode InOutCodeOfErrno(int osErrno);
AnsiString InOutErrorMessage(InOutCode code);
[[noreturn]] void RaiseInOutError(InOutCode code);
// Raises EInOutError for a failed step; does nothing for success.
inline void InOutCheck(InOutCode code)
{
    if (code)
        RaiseInOutError(code);
}
