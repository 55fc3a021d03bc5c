// Reading the alphabet file into a label and sorting the label's characters by their codes.
#pragma once

#include "captions/TCaptioned.h"

namespace Unit1 {

// Appends every line of "C:\alphabet.txt" to Label1's caption.
void Button1Click(TCaptioned& Label1);
// Puts the bytes of Label1's caption in ascending order with the exchange sort; shows them in Label2.
void Button6Click(const TCaptioned& Label1, TCaptioned& Label2);

} // namespace Unit1
