// The C library's locale as the user's environment sets it, category by category.
#pragma once

// Sets each locale category the environment names (LC_ALL, LC_<category>, LANG), keeping
// those whose locale is installed where another's is not: setlocale(LC_ALL, "") alone
// changes nothing when any one of them is missing. A character type that is missing becomes
// C.UTF-8, as Qt would set it anyway, with a warning.
void SetUserLocale();
