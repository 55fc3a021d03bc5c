// Reading the terms file into a list, and sorting it in the user's locale into another.
#pragma once

#include "strings/TStrings.h"

namespace Unit1 {

// Adds every line of "C:\term.txt" as a new last item of ListBox1's items.
void Button2Click(TStrings& ListBox1Items);
// Loads "C:\term.txt" afresh, sorts it case-insensitively in the user's locale and adds it
// to ListBox2's items.
void Button3Click(TStrings& ListBox2Items);

} // namespace Unit1
