// A list of strings as the program's code sees it: a list box's Items or a string list.
#pragma once

#include "strings/ItemText.h"

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // The item at `index`, counted from 0. The view stays valid until the list next changes.
    virtual ItemText Strings(int index) const = 0;
    // Adds `item` as the new last item and returns its index.
    virtual int Add(const ItemText& item) = 0;
};
