// What the error displays say about an error: its class name and message, taken from the
// exception being handled, and the "." the boxes add to a message.
#pragma once

#include "system/AnsiString.h"

#include <string>
#include <string_view>

struct ErrorDescription {
    std::string ClassName;
    // Bytes as the error carries them; the displays decode them in the charset of the system's
    // locale, that of the file names and system texts that messages quote.
    AnsiString Message;
};

// Describes the exception being handled; call it only from inside a catch block.
// Out of memory reads "Out of memory"; an error of the program's own classes gives its
// Message, any other standard exception its what().
ErrorDescription DescribeCurrentError();

// The text of the default error box: the message, with "." appended when it is not empty
// and its last byte, taken as unsigned, is greater than that of "." (46).
AnsiString ErrorBoxText(std::string_view message);
