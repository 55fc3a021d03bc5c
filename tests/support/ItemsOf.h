// A list's items as plain strings, for comparing with what a test expects.
#pragma once

#include "strings/TStrings.h"

#include <string>
#include <vector>

using Items = std::vector<std::string>;

inline Items ItemsOf(const TStrings& list)
{
    Items items;
    for (int i = 0; i < list.Count(); ++i)
        items.emplace_back(list.Strings(i));
    return items;
}
