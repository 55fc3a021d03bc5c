// The comparison that orders the terms: the user's locale, case ignored, accents not, with
// the hyphen and the apostrophe weighing only when nothing else tells two items apart.
#pragma once

#include "collation/OpenCollator.h"

#include <string>
#include <string_view>
#include <vector>

class CodePage;

class LocaleCollator {
public:
    // The user's collation locale as the environment names it now, over the program's code page.
    static LocaleCollator UserDefault();

    // `collationLocale` is an ICU locale id ("sv_SE", "root"); items are bytes of `codePage`,
    // which must outlive the collator. Throws std::runtime_error when ICU cannot open it.
    LocaleCollator(const std::string& collationLocale, const CodePage& codePage);
    ~LocaleCollator();
    LocaleCollator(LocaleCollator&&) noexcept;
    LocaleCollator& operator=(LocaleCollator&&) noexcept;

    // Another collator of the same settings, for another thread: one collator is never used
    // by two threads at once.
    LocaleCollator Clone() const;

    // Appends the sort key of `item` to `keys`: bytes other than 0, then a 0. Two keys compare
    // bytewise (strcmp) as their items compare.
    void AppendSortKey(std::string_view item, std::vector<unsigned char>& keys);
    // Less than, equal to or greater than 0 as `a` sorts before, with or after `b`. The sort
    // itself compares keys; this serves the checks of its order.
    int Compare(std::string_view a, std::string_view b);

private:
    LocaleCollator(CollatorHandle collator, const CodePage& codePage);

    CollatorHandle collator_;
    const CodePage* codePage_;
    // Reused from item to item.
    std::u16string text_;
    std::u16string words_;
    std::vector<unsigned char> compared_[2];
};
