// The shared working data, and its start and end with the unit.
#include "WorkingState.h"

namespace Unit1 {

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

} // namespace Unit1
