// A list of strings as the program's code sees it: a list box's Items or a string list.
#pragma once

#include "strings/ItemText.h"

#include <cstdint>

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // The item at `index`, counted from 0. The view stays valid until the list next changes.
    virtual ItemText Strings(int index) const = 0;
    // Adds `item` as the new last item and returns its index.
    virtual int Add(const ItemText& item) = 0;

    // Adds items [first, first + count) of `source` after the last, in their order, as many
    // Adds would. An item refused raises Add's error, with the items before it added; `added`
    // counts them as they go.
    virtual void AddStrings(const TStrings& source, int first, int count, int& added)
    {
        for (added = 0; added < count; ++added)
            Add(source.Strings(first + added));
    }
    // How many items from `first` on, at most `most`, lie in one shared text: `text` is then set
    // to it and `offsets` to where they begin in it, each ending at the text's next 0. None when
    // item `first` lies in no shared text, or the list cannot tell.
    virtual int SharedRun(int first, int most, const SharedText*& text, const std::uint32_t*& offsets) const
    {
        (void)first, (void)most, (void)text, (void)offsets;
        return 0;
    }
};
