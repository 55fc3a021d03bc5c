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
    if (count >= 1) {
        // Handed over in runs rather than item by item; Position ends where a loop over the
        // items would leave it: at the count, or at the item the list refused.
        int added = 0;
        try {
            ListBox2Items.AddStrings(terms, 0, count, added);
        } catch (...) {
            Position = added;
            throw;
        }
        Position = count;
    }
}

} // namespace Unit1
