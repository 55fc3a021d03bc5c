// Two items compared as the term sort compares them: by the sort keys the collator makes.
#pragma once

#include "collation/LocaleCollator.h"

#include <string_view>

// Less than, equal to or greater than 0 as `a` sorts before, with or after `b`.
int CompareByKeys(LocaleCollator& collator, std::string_view a, std::string_view b);
