// Fuzzes the string list's whole-file load against the plain statement of its line rules,
// then its sort: the same items, in an order the comparison agrees with.
#include "FuzzFolder.h"
#include "tests/support/ReferenceLineRules.h"
#include "tests/testing/CompareByKeys.h"
#include "codepage/CodePage.h"
#include "collation/LocaleCollator.h"
#include "strings/TStringList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    WriteFuzzFile("term.txt", data, size);
    auto expected = ReferenceWholeFileItems({reinterpret_cast<const char*>(data), size});

    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    if (static_cast<std::size_t>(list.Count()) != expected.size())
        std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Strings(i) != expected[static_cast<std::size_t>(i)])
            std::abort();

    static const CodePage page("windows-1251");
    static LocaleCollator collator("ru_RU", page);
    list.Sort(collator);
    std::vector<std::string> sorted;
    for (int i = 0; i < list.Count(); ++i)
        sorted.emplace_back(list.Strings(i));
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (CompareByKeys(collator, sorted[i - 1], sorted[i]) > 0)
            std::abort();
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    if (sorted != expected)
        std::abort();
    return 0;
}
