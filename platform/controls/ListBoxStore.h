// A list box's items as the program adds them, which tells its owner each time items were
// added, so that the view can be told of them.
#pragma once

#include "strings/TListBoxStrings.h"

#include <functional>
#include <utility>

class ListBoxStore final : public TListBoxStrings {
public:
    explicit ListBoxStore(std::function<void()> added) : added_(std::move(added)) {}

protected:
    void ItemsAdded() override { added_(); }

private:
    const std::function<void()> added_;
};
