// The type-ahead's search: the first item whose shown text begins with the letters typed.
#pragma once

#include "strings/TListBoxStrings.h"

#include <QString>

// The first of items [from, rows) whose text, decoded through the program's code page,
// begins with `prefix`, ignoring case; -1 when there is none.
int FindPrefix(const TListBoxStrings& items, int rows, const QString& prefix, int from);
