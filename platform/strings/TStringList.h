// The platform's string list: items loaded from a file in one piece and sorted in the user's
// locale. Not kept sorted, duplicates allowed, compared without regard to case.
#pragma once

#include "strings/TStrings.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class LocaleCollator;

class TStringList : public TStrings {
public:
    // 32-bit offsets into one buffer, and a count that fits an int.
    static constexpr std::size_t MaxBytes = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t MaxCount = std::numeric_limits<int>::max() - 1;

    int Count() const override { return static_cast<int>(ends_.size()); }
    // `index` from 0 to Count() - 1.
    std::string_view Strings(int index) const override;
    // Keeps every byte of `item`. Throws std::bad_alloc when memory or the list is full.
    int Add(std::string_view item) override;

    // Replaces the items with the lines of `fileName`, a drive path ("C:\term.txt"). A line
    // ends at CR, LF or CR LF; the first byte 0 ends the text; a final line end adds no
    // empty item. The file is read only, with writers kept out while it is read.
    // A file that cannot be opened raises EFOpenError and leaves the items as they were;
    // more than MaxBytes, or too little memory, throws std::bad_alloc.
    void LoadFromFile(std::string_view fileName);

    // Ascending by the user's locale comparison; equal items keep their order. Fewer than
    // 2 items: nothing happens.
    void Sort();
    // The same by `collator`.
    void Sort(LocaleCollator& collator);

private:
    struct Span {
        std::uint32_t Begin;
        std::uint32_t End;
    };
    Span StoredSpan(std::size_t slot) const { return {slot == 0 ? 0 : ends_[slot - 1], ends_[slot]}; }

    // The items one after another, and where each ends.
    std::vector<char> bytes_;
    std::vector<std::uint32_t> ends_;
    // After a sort: where the item shown at each index lies (kept by place rather than by
    // number, so that reading the items in sorted order costs one jump per item, not two).
    // Empty while the order is the stored one.
    std::vector<Span> order_;
};
