// The caption of a control as the program's code sees it: read, replaced or appended to.
#pragma once

#include "system/AnsiString.h"

#include <string_view>

class TCaptioned {
public:
    virtual ~TCaptioned() = default;

    virtual AnsiString Caption() const = 0;
    // The caption keeps `text` up to its first byte 0.
    virtual void SetCaption(std::string_view text) = 0;
    // The same as SetCaption(Caption() + text), at the cost of `text` alone.
    virtual void AppendCaption(std::string_view text) = 0;
};
