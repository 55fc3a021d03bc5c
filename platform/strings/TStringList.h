// The platform's string list: items loaded from a file in one piece and sorted in the user's
// locale. Not kept sorted, duplicates allowed, compared without regard to case.
#pragma once

#include "strings/StringListItems.h"
#include "strings/TStrings.h"
#include "system/Limits.h"

#include <cstdint>
#include <string_view>

class LocaleCollator;

class TStringList : public TStrings {
public:
    // The most bytes a loaded file may hold, and a count that fits an int.
    static constexpr std::size_t MaxBytes = Limits::FileBytes;
    static constexpr std::size_t MaxCount = Limits::ItemCount;

    int Count() const override { return static_cast<int>(items_.Count()); }
    // `index` from 0 to Count() - 1. A loaded item names the loaded text, which a list box can
    // then share instead of copying.
    ItemText Strings(int index) const override;
    // Keeps every byte of `item`. Throws std::bad_alloc when memory or the list is full.
    int Add(const ItemText& item) override;
    int SharedRun(int first, int most, const SharedText*& text, const std::uint32_t*& offsets) const override;

    // Replaces the items with the lines of `fileName`, a drive path ("C:\term.txt"), loaded by
    // LoadFileLines' rules with at most MaxBytes bytes and MaxCount lines: EFOpenError for a
    // file that cannot be opened or read, std::bad_alloc for one too large or too little
    // memory. A failure leaves the items as they were.
    void LoadFromFile(std::string_view fileName);

    // Ascending by the user's locale comparison; equal items keep their order. Fewer than
    // 2 items: nothing happens.
    void Sort();
    // The same by `collator`.
    void Sort(LocaleCollator& collator);

private:
    StringListItems items_;
};
