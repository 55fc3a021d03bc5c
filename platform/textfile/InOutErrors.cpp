// The text-file reader's error codes and their message texts.
#include "textfile/InOutErrors.h"

#include "errors/Exceptions.h"

#include <cerrno>
#include <cstdio>

InOutCode InOutCodeOfErrno(int osErrno)
{
    switch (osErrno) {
    case 0:
        return {};
    case ENOENT:
        return {ioFileNotFound};
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return {ioInvalidFilename};
    case EMFILE:
    case ENFILE:
        return {ioTooManyOpenFiles};
    case EACCES:
    case EPERM:
        return {ioAccessDenied};
    case ENOSPC:
        return {ioDiskFull};
    default:
        return {osErrno, true};
    }
}

AnsiString InOutErrorMessage(InOutCode code)
{
    if (!code.RawOsError) {
        switch (code.Value) {
        case ioFileNotFound:
            return "File not found";
        case ioInvalidFilename:
            return "Invalid filename";
        case ioTooManyOpenFiles:
            return "Too many open files";
        case ioAccessDenied:
            return "File access denied";
        case ioReadBeyondEnd:
            return "Read beyond end of file";
        case ioDiskFull:
            return "Disk full";
        case ioInvalidNumericInput:
            return "Invalid numeric input";
        default:
            break;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "I/O error %d", code.Value);
    return text;
}

void RaiseInOutError(InOutCode code) { throw EInOutError(code.Value, InOutErrorMessage(code)); }
