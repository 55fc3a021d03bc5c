// Opening and setting up the terms' collator.
#include "collation/OpenCollator.h"

#include <unicode/ucol.h>
#include <unicode/uscript.h>

#include <stdexcept>

namespace {

// True when the collator, as set so far, finds full and half width or hiragana and katakana
// equal.
bool LeavesWidthOrKanaEqual(const UCollator* collator)
{
    // Full and half width Latin and katakana, hiragana and katakana.
    static const char16_t* const pairs[][2] = {{u"\uFF41", u"a"}, {u"\uFF71", u"\u30A2"}, {u"\u3042", u"\u30A2"}};
    for (const auto& [a, b] : pairs)
        if (ucol_strcoll(collator, reinterpret_cast<const UChar*>(a), -1, reinterpret_cast<const UChar*>(b), -1)
            == UCOL_EQUAL)
            return true;
    return false;
}

} // namespace

void CloseCollator::operator()(UCollator* collator) const { ucol_close(collator); }

CollatorHandle OpenCollator(const std::string& collationLocale)
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle collator(ucol_open(collationLocale.c_str(), &status));
    // The items come lower-cased (LocaleCollator), so the third level may weigh: after the
    // accents, width, kana, superscripts, ordinals and final sigma.
    // Punctuation and spaces always weigh, as in a word sort; only the word marks are set apart.
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_TERTIARY, &status);
    ucol_setAttribute(collator.get(), UCOL_CASE_LEVEL, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    // Some languages move their own script ahead of all others (Russian, Greek, Japanese...);
    // the terms keep one script order everywhere, as the system sort and the program's
    // Windows comparison do. Only whole scripts move: each language's letters stay its own.
    static const int32_t scripts[] = {USCRIPT_LATIN, USCRIPT_GREEK, USCRIPT_CYRILLIC};
    ucol_setReorderCodes(collator.get(), scripts, sizeof scripts / sizeof scripts[0], &status);
    // Japanese leaves kana to the fourth level and width to the code points themselves; where
    // a language does so, every level weighs. The other languages keep their shorter keys.
    if (U_SUCCESS(status) && LeavesWidthOrKanaEqual(collator.get()))
        ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_IDENTICAL, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(
            std::string("Cannot open the collation of ") + collationLocale + ": " + u_errorName(status));
    return collator;
}
