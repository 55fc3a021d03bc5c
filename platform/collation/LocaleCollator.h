// The comparison that orders the terms: the user's locale, case alone ignored (accents, width,
// kana, superscripts and final sigma all weigh), with the hyphen and the apostrophe weighing
// only when nothing else tells two items apart.
#pragma once

#include "collation/OpenCollator.h"

#include <array>
#include <bitset>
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

private:
    LocaleCollator(CollatorHandle collator, const CodePage& codePage, const char* caseLocale);
    void MakeLowerTable();
    // `item` through the page, in lower case, into text_.
    void LowerText(std::string_view item);

    CollatorHandle collator_;
    const CodePage* codePage_;
    // The case rules the items are lower-cased by: "tr" (dotted and dotless i) or "" (root's).
    const char* caseLocale_;
    // On a single-byte page, each byte's character already lower-cased, so that decoding lowers
    // too; bytes whose lower case is longer or hangs on the letters around (Σ) go the long way.
    bool singleByte_ = false;
    std::array<char16_t, 256> lowerTable_{};
    std::bitset<256> lowersInContext_;
    // Reused from item to item.
    std::u16string text_;
    std::u16string words_;
};
