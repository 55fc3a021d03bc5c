// The two alphabet operations: read the file into Label1, sort Label1's bytes into Label2.
#include "AlphabetOperations.h"

#include "ExchangeSort.h"
#include "WorkingState.h"

namespace Unit1 {

void Button1Click(TCaptioned& Label1)
{
    AssignFile(AlphabetFile, "C:\\alphabet.txt");
    Reset(AlphabetFile);
    while (!Eof(AlphabetFile)) {
        ReadLn(AlphabetFile, CurrentLine);
        Label1.AppendCaption(PassThroughLineTable());
    }
    CloseFile(AlphabetFile);
}

void Button6Click(const TCaptioned& Label1, TCaptioned& Label2)
{
    WorkText = Label1.Caption();
    WorkLength = static_cast<std::int32_t>(WorkText.size());
    if (WorkLength >= 2) {
        ExchangeSortState sort{std::move(WorkText), Position, InnerPosition, SwapChar};
        ExchangeSort(sort);
        WorkText = std::move(sort.Text);
        Position = sort.Position;
        InnerPosition = sort.InnerPosition;
        SwapChar = sort.SwapChar;
    }
    Label2.SetCaption(WorkText);
}

} // namespace Unit1
