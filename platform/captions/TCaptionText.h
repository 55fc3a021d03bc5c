// A caption held in memory: what a label keeps behind its drawing, and what tests of the
// operations use in place of a label.
#pragma once

#include "captions/TCaptioned.h"
#include "system/AnsiString.h"
#include "system/Limits.h"

#include <cstdint>
#include <new>
#include <string_view>

class TCaptionText : public TCaptioned {
public:
    // Lengths are counted in 32 bits, as the program's code counts them.
    static constexpr std::size_t MaxLength = Limits::CaptionLength;

    AnsiString Caption() const override { return text_; }
    void SetCaption(std::string_view text) override
    {
        text = UpToFirstNul(text);
        if (text.size() > MaxLength)
            throw std::bad_alloc();
        text_.assign(text);
    }
    void AppendCaption(std::string_view text) override
    {
        // The caption holds no byte 0, so only the new part needs cutting.
        text = UpToFirstNul(text);
        if (text.size() > MaxLength - text_.size())
            throw std::bad_alloc();
        text_.append(text);
    }
    const AnsiString& Text() const { return text_; }

private:
    AnsiString text_;
};
