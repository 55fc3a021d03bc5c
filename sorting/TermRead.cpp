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
