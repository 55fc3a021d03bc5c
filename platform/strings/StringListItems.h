// A string list's items and their order: loaded lines kept where they lie in the shared text,
// added items copied, and the order held in four-byte slots that sorting alone moves.
#pragma once

#include "strings/FileLines.h"
#include "strings/PackedStrings.h"
#include "system/Limits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LocaleCollator;

class StringListItems {
public:
    std::size_t Count() const { return slots_.size(); }
    ItemText At(std::size_t index) const { return ItemIn(slots_[index]); }
    // Keeps every byte of `item` after the last. Throws std::bad_alloc, with nothing added,
    // when memory is full.
    void Add(const ItemText& item);
    // See TStrings::SharedRun.
    int SharedRun(int first, int most, const SharedText*& text, const std::uint32_t*& offsets) const;

    // The lines become the items, in their order, in place of all held before.
    void Replace(FileLines&& lines);
    // Ascending by `collator`; equal items keep their order.
    void Sort(LocaleCollator& collator);

private:
    // Where each item lies, in the list's order: four bytes an item, and sorting moves only these.
    // A slot below AddedItem is an offset into loaded_, where the loaded item ends at a
    // byte 0 written over its line end (a loaded item holds no 0, CR or LF). From AddedItem on, it is
    // AddedItem plus the item's number in added_, which keeps items of any bytes.
    static constexpr std::uint32_t AddedItem = Limits::AddedItemSlot;
    ItemText ItemIn(std::uint32_t slot) const;

    // The file's bytes up to its first 0, each line end's first byte made a 0; list boxes that
    // were handed its items keep it after the list has let it go.
    SharedText loaded_;
    PackedStrings added_;
    std::vector<std::uint32_t> slots_;
};
