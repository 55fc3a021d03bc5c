// Button3Click: the terms file loaded afresh, sorted in the user's locale, added to ListBox2.
#include "TermOperations.h"

#include "WorkingState.h"
#include "strings/TStringList.h"

namespace Unit1 {

void Button3Click(TStrings& ListBox2Items)
{
    TStringList terms; // released when the handler returns, whether it ends or fails
    terms.LoadFromFile("C:\\term.txt");
    terms.Sort();
    const int count = terms.Count();
    if (count >= 1)
        for (Position = 0; Position <= count - 1; ++Position)
            ListBox2Items.Add(terms.Strings(Position));
}

} // namespace Unit1
