// Turns the POSIX locale the environment names for collation into an ICU locale id.
#include "collation/CollationLocale.h"

#include "codepage/IcuLocale.h"
#include "codepage/LocaleEnvironment.h"

std::string CollationLocaleFor(std::string_view localeString) { return IcuLocaleFor(localeString); }

std::string UserCollationLocale() { return CollationLocaleFor(LocaleStringFor("LC_COLLATE")); }
