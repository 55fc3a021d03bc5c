// Opening and setting up the terms' collator.
#include "collation/OpenCollator.h"

#include <unicode/ucol.h>
#include <unicode/uscript.h>

#include <stdexcept>

void CloseCollator::operator()(UCollator* collator) const { ucol_close(collator); }

CollatorHandle OpenCollator(const std::string& collationLocale)
{
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle collator(ucol_open(collationLocale.c_str(), &status));
    // Case is a third-level difference, accents a second: the second level ignores case only.
    // Punctuation and spaces always weigh, as in a word sort; only the word marks are set apart.
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator.get(), UCOL_CASE_LEVEL, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    // Some languages move their own script ahead of all others (Russian, Greek, Japanese...);
    // the terms keep one script order everywhere, as the system sort and the program's
    // Windows comparison do. Only whole scripts move: each language's letters stay its own.
    static const int32_t scripts[] = {USCRIPT_LATIN, USCRIPT_GREEK, USCRIPT_CYRILLIC};
    ucol_setReorderCodes(collator.get(), scripts, sizeof scripts / sizeof scripts[0], &status);
    if (U_FAILURE(status))
        throw std::runtime_error(
            std::string("Cannot open the collation of ") + collationLocale + ": " + u_errorName(status));
    return collator;
}
