// The items of a list box, without the window: NUL-terminated texts kept packed, appended
// at the end (the list is not sorted), refused with an error when the list is full.
#pragma once

#include "strings/PackedStrings.h"
#include "strings/TStrings.h"

class TListBoxStrings : public TStrings {
public:
    int Count() const override { return static_cast<int>(items_.Count()); }
    // An item ends at its first byte 0.
    std::string_view Strings(int index) const override
    {
        return UpToFirstNul(items_.At(static_cast<std::size_t>(index)));
    }
    // Adds `item`, which the list shows up to its first byte 0. A full list raises EOutOfResources.
    int Add(std::string_view item) override;

protected:
    // Called after items were added; the window's list uses it to show them.
    virtual void ItemsAdded() {}

private:
    // Items are kept as they come and cut at their first byte 0 when they are read: a byte 0
    // is rare, and looking for it in every item added costs more than in the few items read.
    PackedStrings items_;
};
