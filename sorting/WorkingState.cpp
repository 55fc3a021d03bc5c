// The shared working data, and its start and end with the unit.
#include "WorkingState.h"

namespace Unit1 {

namespace {
constexpr std::int32_t FirstSlot = 1;
constexpr std::int32_t LastSlot = 100;
} // namespace

void Initialization()
{
    AlphabetFile.Unbind();
    TermFile.Unbind();
    CurrentLine.clear();
    WorkText.clear();
    SwapChar = 0;
    for (auto& slot : LineTable)
        slot.clear();
    Position = 0;
    InnerPosition = 0;
    WorkLength = 0;
}

void Finalization()
{
    for (auto& slot : LineTable)
        AnsiString().swap(slot);
    AnsiString().swap(WorkText);
    CurrentLine.Release();
}

std::string_view PassThroughLineTable()
{
    if (Position < FirstSlot || Position > LastSlot)
        return CurrentLine;
    auto& slot = LineTable[static_cast<std::size_t>(Position)];
    slot = CurrentLine.View();
    return slot;
}

} // namespace Unit1
