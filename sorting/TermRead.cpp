// Reads the terms file line by line into ListBox1's items.
#include "TermOperations.h"

#include "WorkingState.h"

namespace Unit1 {

void Button2Click(TStrings& ListBox1Items)
{
    AssignFile(TermFile, "C:\\term.txt");
    Reset(TermFile);
    while (!Eof(TermFile)) {
        ReadLn(TermFile, CurrentLine);
        ListBox1Items.Add(PassThroughLineTable());
    }
    CloseFile(TermFile);
}

} // namespace Unit1
