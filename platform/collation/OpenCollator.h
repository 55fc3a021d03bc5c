// Opening the ICU collator that orders the terms, with the program's settings, in one place
// so that every collator the program makes orders alike.
#pragma once

#include <memory>
#include <string>

struct UCollator;

struct CloseCollator {
    void operator()(UCollator* collator) const;
};
using CollatorHandle = std::unique_ptr<UCollator, CloseCollator>;

// The collator of `collationLocale` (an ICU locale id: "sv_SE", "root"): the language's own
// letter rules, every difference weighing (so case too: LocaleCollator lower-cases the items
// first), punctuation and spaces weighing; and whole scripts
// in one order for every language: Latin, Greek, Cyrillic, then the others as ICU's root has
// them. Throws std::runtime_error when ICU cannot open it.
CollatorHandle OpenCollator(const std::string& collationLocale);
