// The working data that all four operations share. It lives once per process, survives
// from one button press to the next, and is released when the program ends.
#pragma once

#include "system/AnsiString.h"
#include "textfile/TextFile.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Unit1 {

inline TextFile AlphabetFile;
inline TextFile TermFile;
inline TextLine CurrentLine;
inline AnsiString WorkText;
inline unsigned char SwapChar = 0;
// Slots 1 to 100; see PassThroughLineTable.
inline std::array<AnsiString, 101> LineTable;
inline std::int32_t Position = 0;
inline std::int32_t InnerPosition = 0;
inline std::int32_t WorkLength = 0;

// Puts every variable at its start value: files closed, strings empty, numbers zero.
void Initialization();
// Releases the line table, then WorkText, then CurrentLine.
void Finalization();

// Stores CurrentLine in the line table's slot number Position and returns the text to show
// from that slot. Position is whatever the last sort left (0 at start, often more than 100);
// a slot that does not exist is never written, and the line as read is shown instead.
// Inline: it runs once a line read.
inline std::string_view PassThroughLineTable()
{
    constexpr std::int32_t FirstSlot = 1;
    constexpr std::int32_t LastSlot = 100;
    if (Position < FirstSlot || Position > LastSlot) [[likely]]
        return CurrentLine;
    auto& slot = LineTable[static_cast<std::size_t>(Position)];
    slot = CurrentLine.View();
    return slot;
}

} // namespace Unit1
