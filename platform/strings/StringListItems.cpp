// A string list's items: reading them through their slots, adding, replacing and sorting.
#include "strings/StringListItems.h"

#include "collation/StableSort.h"

#include <new>

ItemText StringListItems::ItemIn(std::uint32_t slot) const
{
    if (slot >= AddedItem)
        return added_.At(slot - AddedItem);
    return ItemText(loaded_->data() + slot, loaded_);
}

int StringListItems::SharedRun(int first, int most, const SharedText*& text, const std::uint32_t*& offsets) const
{
    // Loaded items' slots are their offsets in the loaded text.
    const std::uint32_t* const begin = slots_.data() + first;
    const std::uint32_t* end = begin;
    while (end < begin + most && *end < AddedItem)
        ++end;
    if (end == begin)
        return 0;
    text = &loaded_;
    offsets = begin;
    return static_cast<int>(end - begin);
}

void StringListItems::Add(const ItemText& item)
{
    // Room first, so that a failure leaves the items as they were.
    if (slots_.size() == slots_.capacity())
        slots_.reserve(slots_.empty() ? 64 : 2 * slots_.size());
    if (!added_.TryAdd(item))
        throw std::bad_alloc();
    slots_.push_back(AddedItem + static_cast<std::uint32_t>(added_.Count() - 1));
}

void StringListItems::Replace(FileLines&& lines)
{
    loaded_.swap(lines.Text);
    slots_.swap(lines.Offsets);
    added_.Clear();
}

void StringListItems::Sort(LocaleCollator& collator)
{
    const auto itemOf = [this](std::uint32_t slot) { return ItemIn(slot); };
    StableSort(slots_, itemOf, collator);
}
