// A list box's items as the program adds them, which asks for the view to be told each time
// items were added.
#pragma once

#include "controls/DeferredCall.h"
#include "strings/TListBoxStrings.h"

class ListBoxStore final : public TListBoxStrings {
public:
    // `publish` tells the view of the rows added; it must outlive the store.
    explicit ListBoxStore(DeferredCall& publish) : publish_(publish) {}

protected:
    // Once an item: a plain call, not one through a function object.
    void ItemsAdded() override { publish_.Schedule(); }

private:
    DeferredCall& publish_;
};
