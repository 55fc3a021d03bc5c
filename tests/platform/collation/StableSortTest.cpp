// Items the collator finds equal keep their input order: many case variants of a few terms,
// interleaved, short enough for the whole key to fit the 8-byte head and longer than it.
#include "codepage/CodePage.h"
#include "collation/LocaleCollator.h"
#include "collation/StableSort.h"

#include "tests/support/EncodedText.h"

#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct StabilityCase {
    const char* Name;
    const char* Locale;
    const char* Page;
    // Terms in ascending order, none equal to another.
    std::vector<std::u16string> Terms;
    int VariantsPerTerm;
};

const StabilityCase StabilityCases[] = {
    {"ShortLatin", "en_US", "windows-1252", {u"ab", u"b", u"ba", u"c"}, 48},
    {"ShortCyrillic", "ru_RU", "windows-1251", {u"да", u"ё", u"ем", u"я"}, 48},
    {"LongLatin", "en_US", "windows-1252", {u"characteristic", u"characteristics", u"cooperation"}, 48},
    {"LongCyrillicTwoWords", "ru_RU", "windows-1251", {u"железная дорога", u"железный путь", u"железо"}, 48},
    {"ShortAndLongMixed", "en_US", "windows-1252", {u"a", u"ab", u"abcdefghij", u"abcdefghijk", u"abd"}, 64},
};

void PrintTo(const StabilityCase& c, std::ostream* out) { *out << c.Name; }

// Variant `k` of `term`: letters made capital by a pattern that changes from one variant to
// the next and does not rise or fall with k.
std::u16string Variant(const std::u16string& term, int k)
{
    const unsigned pattern = static_cast<unsigned>(k) * 2654435761u >> 7;
    std::u16string text = term;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (pattern >> (i % 24) & 1)
            text[i] = static_cast<char16_t>(u_toupper(text[i]));
    return text;
}

class StableSortStability : public testing::TestWithParam<StabilityCase> {};

TEST_P(StableSortStability, KeepsTheInputOrderOfEqualItems)
{
    const StabilityCase& c = GetParam();
    const std::size_t terms = c.Terms.size();
    // Interleaved: round k holds variant k of every term, the terms rotated from round to round.
    std::vector<std::string> items;
    std::vector<std::vector<std::string>> expectedByTerm(terms);
    for (int k = 0; k < c.VariantsPerTerm; ++k)
        for (std::size_t j = 0; j < terms; ++j) {
            const std::size_t term = (j + static_cast<std::size_t>(k)) % terms;
            items.push_back(Encode(c.Page, Variant(c.Terms[term], k)));
            expectedByTerm[term].push_back(items.back());
        }
    std::vector<std::string> expected;
    for (const auto& group : expectedByTerm)
        expected.insert(expected.end(), group.begin(), group.end());

    const CodePage page(c.Page);
    LocaleCollator collator(c.Locale, page);
    std::vector<std::uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto itemOf = [&](std::uint32_t i) { return std::string_view(items[i]); };
    StableSort(order, itemOf, collator);

    std::vector<std::string> sorted;
    for (const auto index : order)
        sorted.push_back(items[index]);
    EXPECT_EQ(sorted, expected);
}

INSTANTIATE_TEST_SUITE_P(CaseVariants, StableSortStability, testing::ValuesIn(StabilityCases),
    [](const testing::TestParamInfo<StabilityCase>& info) { return std::string(info.param.Name); });

} // namespace
