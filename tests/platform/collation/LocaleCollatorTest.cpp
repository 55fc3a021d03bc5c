// The order the terms sort in: locale, case, accents, word marks, empty items, code page.
#include "codepage/CodePage.h"
#include "collation/CollationLocale.h"
#include "collation/LocaleCollator.h"
#include "collation/StableSort.h"

#include "EncodedText.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::u16string>;

// The words, written in `page`, sorted by `collator`, and read back.
Words Sorted(LocaleCollator& collator, const CodePage& page, const Words& words)
{
    std::vector<std::string> items;
    for (const auto& word : words)
        items.push_back(Encode(page.Name().c_str(), word));
    std::vector<std::uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    StableSort(order, [&](std::uint32_t i) { return std::string_view(items[i]); }, collator);
    Words result;
    for (const auto index : order)
        result.push_back(page.ToUnicode(items[index]));
    return result;
}

Words Sorted(const char* locale, const char* pageName, const Words& words)
{
    const CodePage page(pageName);
    LocaleCollator collator(locale, page);
    return Sorted(collator, page, words);
}

struct OrderCase {
    const char* What;
    const char* Locale;
    const char* Page;
    Words Input;
    Words Expected;
};

const OrderCase OrderCases[] = {
    {"case is ignored, equal items keep their order", "en_US", "windows-1252",
        {u"beta", u"alpha", u"gamma", u"Alpha", u"ALPHA"}, {u"alpha", u"Alpha", u"ALPHA", u"beta", u"gamma"}},
    {"Cyrillic hard and soft signs", "ru_RU", "windows-1251",
        {u"сэр", u"сьерра", u"Сыр", u"съезд"}, {u"съезд", u"Сыр", u"сьерра", u"сэр"}},
    {"Ё is Е with an accent, not a letter after Я", "ru_RU", "windows-1251",
        {u"ёлка", u"Ель", u"ель", u"Ёж", u"яма", u"ежевика", u"еж"},
        {u"еж", u"Ёж", u"ежевика", u"ёлка", u"Ель", u"ель", u"яма"}},
    {"accents count, after case", "fr_FR", "windows-1252",
        {u"resumes", u"résumé", u"Resume", u"resume", u"Résumé"},
        {u"Resume", u"resume", u"résumé", u"Résumé", u"resumes"}},
    {"hyphen and apostrophe weigh only to break a tie", "en_US", "windows-1252",
        {u"cooperate", u"co-op", u"con", u"coop", u"don't", u"done", u"dont"},
        {u"con", u"coop", u"co-op", u"cooperate", u"done", u"dont", u"don't"}},
    {"a word mark weighs less than an accent", "fr_FR", "windows-1252", {u"á", u"a-", u"a"}, {u"a", u"a-", u"á"}},
    {"other punctuation and spaces weigh", "en_US", "windows-1252",
        {u"icecream", u"ice-cream", u"ice cream", u"icebox"}, {u"ice cream", u"icebox", u"icecream", u"ice-cream"}},
    {"items alike for most of their length", "en_US", "windows-1252",
        {u"characteristically similar words b", u"characteristically similar words a",
            u"Characteristically similar words a", u"characteristically similar word"},
        {u"characteristically similar word", u"characteristically similar words a",
            u"Characteristically similar words a", u"characteristically similar words b"}},
    {"empty items first", "en_US", "windows-1252", {u"b", u"", u"-", u"a", u""}, {u"", u"", u"-", u"a", u"b"}},
    {"Swedish: ö after z", "sv_SE", "windows-1252", {u"zebra", u"öl", u"ost"}, {u"ost", u"zebra", u"öl"}},
    {"German: ö with o", "de_DE", "windows-1252", {u"zebra", u"öl", u"ost"}, {u"öl", u"ost", u"zebra"}},
};

TEST(LocaleCollator, SortsInTheOrderOfTheLocale)
{
    for (const auto& c : OrderCases)
        EXPECT_EQ(Sorted(c.Locale, c.Page, c.Input), c.Expected) << c.What;
}

TEST(LocaleCollator, ReadsTheBytesThroughTheCodePage)
{
    // The same two bytes: 'ё' and 'а' in windows-1251, '¸' and 'à' in windows-1252.
    const std::string yoThenA = "\xB8\xE0";
    const std::string a = "\xE0";
    const CodePage cyrillic("windows-1251");
    const CodePage western("windows-1252");
    EXPECT_GT(LocaleCollator("ru_RU", cyrillic).Compare(yoThenA, a), 0);
    EXPECT_LT(LocaleCollator("ru_RU", western).Compare(yoThenA, a), 0);
}

TEST(LocaleCollator, UndefinedBytesCompareAsTheReplacementCharacter)
{
    const CodePage greek("windows-1253"); // D2 and FF are not defined
    LocaleCollator collator("el_GR", greek);
    EXPECT_EQ(collator.Compare("\xD2", "\xFF"), 0);
    EXPECT_GT(collator.Compare("\xD2", "\xC1"), 0); // after the letter Α
}

TEST(LocaleCollator, TakesTheLocaleFromTheEnvironment)
{
    const CodePage western("windows-1252");
    const Words input {u"zebra", u"öl", u"ost"};
    {
        ScopedEnvironment env {{"LC_ALL", "sv_SE.UTF-8"}};
        LocaleCollator collator(UserCollationLocale(), western);
        EXPECT_EQ(Sorted(collator, western, input), (Words {u"ost", u"zebra", u"öl"}));
    }
    {
        ScopedEnvironment env {{"LC_ALL", "de_DE.UTF-8"}};
        LocaleCollator collator(UserCollationLocale(), western);
        EXPECT_EQ(Sorted(collator, western, input), (Words {u"öl", u"ost", u"zebra"}));
    }
}

} // namespace
