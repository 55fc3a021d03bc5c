// The keys compared bytewise, as the sort compares them; the buffers reused from call to call.
#include "tests/testing/CompareByKeys.h"

#include <cstring>
#include <vector>

int CompareByKeys(LocaleCollator& collator, std::string_view a, std::string_view b)
{
    thread_local std::vector<unsigned char> keyA;
    thread_local std::vector<unsigned char> keyB;
    keyA.clear();
    keyB.clear();
    collator.AppendSortKey(a, keyA);
    collator.AppendSortKey(b, keyB);
    return std::strcmp(reinterpret_cast<const char*>(keyA.data()), reinterpret_cast<const char*>(keyB.data()));
}
