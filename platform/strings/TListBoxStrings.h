// The items of a list box, without the window: NUL-terminated texts appended at the end (the
// list is not sorted), refused with an error when the list is full. An item that lies in text
// lists share is kept by reference to it; any other is copied.
#pragma once

#include "strings/ChunkedArray.h"
#include "strings/PackedStrings.h"
#include "strings/TStrings.h"

#include <cstdint>

class TListBoxStrings : public TStrings {
public:
    TListBoxStrings() = default;
    // A list that holds at most `most` items, for tests of a full list.
    explicit TListBoxStrings(std::size_t most) : most_(most) {}

    int Count() const override { return static_cast<int>(Size()); }
    // An item ends at its first byte 0.
    ItemText Strings(int index) const final;
    // Adds `item`, which the list shows up to its first byte 0. A full list raises EOutOfResources.
    int Add(const ItemText& item) override;
    // Items that lie in a text the source shares are taken in runs, their offsets copied at once.
    void AddStrings(const TStrings& source, int first, int count, int& added) override;

protected:
    // Called after items were added; the window's list uses it to show them.
    virtual void ItemsAdded() {}

private:
    // Items added one after another the same way: copied, or kept in one shared text.
    struct Run {
        std::size_t firstItem; // the list's index of its first item
        std::size_t first;     // the place of its first item in copies_ or in offsets_
        SharedText text;       // null for copied items
    };
    std::size_t Size() const { return copies_.Count() + offsets_.Size(); }
    const Run& RunOf(std::size_t index) const;
    bool TryAdd(const ItemText& item);
    // Add's other cases: a new run, a new pack, a shared text, a full list.
    [[gnu::noinline]] int AddOther(const ItemText& item);
    // The offsets of `count` items in `text`, kept at once; false, and none kept, when memory
    // or the list is full.
    bool TryKeep(const SharedText& text, const std::uint32_t* offsets, std::size_t count);
    void Keep(const SharedText& text, std::uint32_t offset);

    // Items are kept as they come and cut at their first byte 0 when they are read: a byte 0
    // is rare, and looking for it in every item added costs more than in the few items read.
    PackedStrings copies_;
    // Where each kept item begins in its shared text; it ends at the text's next 0.
    ChunkedArray<std::uint32_t> offsets_;
    std::vector<Run> runs_;
    std::size_t most_ = PackedStrings::MaxCount;
};
