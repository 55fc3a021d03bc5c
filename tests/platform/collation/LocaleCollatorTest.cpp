// The order the terms sort in: locale, case, accents, word marks, empty items, code page.
#include "codepage/CodePage.h"
#include "codepage/CodePageRule.h"
#include "collation/CollationLocale.h"
#include "collation/LocaleCollator.h"
#include "collation/StableSort.h"

#include "tests/support/EncodedText.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/testing/CompareByKeys.h"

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
    const auto itemOf = [&](std::uint32_t i) { return std::string_view(items[i]); };
    StableSort(order, itemOf, collator);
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
    {"Cyrillic hard and soft signs", "ru_RU", "windows-1251", {u"сэр", u"сьерра", u"Сыр", u"съезд"},
        {u"съезд", u"Сыр", u"сьерра", u"сэр"}},
    {"Ё is Е with an accent, not a letter after Я", "ru_RU", "windows-1251",
        {u"ёлка", u"Ель", u"ель", u"Ёж", u"яма", u"ежевика", u"еж"},
        {u"еж", u"Ёж", u"ежевика", u"ёлка", u"Ель", u"ель", u"яма"}},
    {"accents count, after case", "fr_FR", "windows-1252", {u"resumes", u"résumé", u"Resume", u"resume", u"Résumé"},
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
    {"Serbian in Latin letters: č and ć after c, š after s, ž after z", "sr_Latn_RS", "windows-1250",
        {u"žar", u"šal", u"ća", u"Ča", u"zz", u"cz", u"d", u"sz", u"ćup", u"ča"},
        {u"cz", u"Ča", u"ča", u"ća", u"ćup", u"d", u"sz", u"šal", u"zz", u"žar"}},
    {"Serbian in Cyrillic letters: Latin č with c", "sr_Cyrl_RS", "windows-1250", {u"cz", u"ča", u"d"},
        {u"ča", u"cz", u"d"}},
};

TEST(LocaleCollator, SortsInTheOrderOfTheLocale)
{
    for (const auto& c : OrderCases)
        EXPECT_EQ(Sorted(c.Locale, c.Page, c.Input), c.Expected) << c.What;
}

// Mixed-script terms in UTF-8, so that Latin, Greek, Cyrillic and others can stand in one
// list. Each order is the language's own alphabet, with whole scripts always Latin, Greek,
// Cyrillic, then the rest in ICU's root order, whatever the language would put first.
const OrderCase ScriptOrderCases[] = {
    {"Russian: ё with е, й a letter after и", "ru_RU", "UTF-8",
        {u"Яблоко", u"Zebra", u"ёж", u"apple", u"Банан", u"ель", u"йод", u"ирис", u"Ωμέγα", u"άλφα"},
        {u"apple", u"Zebra", u"άλφα", u"Ωμέγα", u"Банан", u"ёж", u"ель", u"ирис", u"йод", u"Яблоко"}},
    {"Russian in its own code page", "ru_RU", "windows-1251", {u"Банан", u"ёж", u"Яблоко", u"apple", u"Zebra"},
        {u"apple", u"Zebra", u"Банан", u"ёж", u"Яблоко"}},
    {"Ukrainian: ґ after г, є after е, и і ї й", "uk_UA", "UTF-8",
        {u"йод", u"ґанок", u"zoo", u"їжак", u"гуля", u"ірис", u"δέλτα", u"єнот", u"иній", u"ехо", u"жук"},
        {u"zoo", u"δέλτα", u"гуля", u"ґанок", u"ехо", u"єнот", u"жук", u"иній", u"ірис", u"їжак", u"йод"}},
    {"Bulgarian: й after и, ъ after щ", "bg_BG", "UTF-8",
        {u"ябълка", u"щука", u"ютия", u"ъгъл", u"йод", u"ирис", u"Γάμμα", u"Bulgaria"},
        {u"Bulgaria", u"Γάμμα", u"ирис", u"йод", u"щука", u"ъгъл", u"ютия", u"ябълка"}},
    {"Serbian: ђ after д, ј after и, љ after л, џ after ч", "sr_RS", "UTF-8",
        {u"џеп", u"шума", u"чаша", u"ђак", u"дуга", u"ехо", u"кула", u"јутро", u"игра", u"мед", u"љубав", u"лук",
            u"Ζήτα", u"Beta"},
        {u"Beta", u"Ζήτα", u"дуга", u"ђак", u"ехо", u"игра", u"јутро", u"кула", u"лук", u"љубав", u"мед", u"чаша",
            u"џеп", u"шума"}},
    {"Greek: accents after the plain letter", "el_GR", "UTF-8",
        {u"ωμέγα", u"Zebra", u"βήτα", u"άλφα", u"αλφα", u"apple", u"Банан"},
        {u"apple", u"Zebra", u"αλφα", u"άλφα", u"βήτα", u"ωμέγα", u"Банан"}},
    {"German: ö with o", "de_DE", "UTF-8", {u"Ozean", u"Öl", u"Ofen", u"Яблоко", u"βήτα", u"Zebra"},
        {u"Ofen", u"Öl", u"Ozean", u"Zebra", u"βήτα", u"Яблоко"}},
    {"Swedish: å ä ö after z", "sv_SE", "UTF-8", {u"öl", u"zebra", u"ärta", u"åsna", u"apa", u"Яблоко", u"βήτα"},
        {u"apa", u"zebra", u"åsna", u"ärta", u"öl", u"βήτα", u"Яблоко"}},
    {"Turkish: ı and I before i and İ, ç after c, ş after s", "tr_TR", "UTF-8",
        {u"İzmir", u"ince", u"Irmak", u"ılık", u"çay", u"cam", u"şeker", u"sarı", u"tuz", u"Яблоко", u"βήτα"},
        {u"cam", u"çay", u"ılık", u"Irmak", u"ince", u"İzmir", u"sarı", u"şeker", u"tuz", u"βήτα", u"Яблоко"}},
    {"English", "en_US", "UTF-8", {u"Яблоко", u"Zebra", u"Ωμέγα", u"apple", u"ёж", u"Банан"},
        {u"apple", u"Zebra", u"Ωμέγα", u"Банан", u"ёж", u"Яблоко"}},
    {"no language", "root", "UTF-8", {u"Яблоко", u"Zebra", u"Ωμέγα", u"apple", u"ёж", u"Банан"},
        {u"apple", u"Zebra", u"Ωμέγα", u"Банан", u"ёж", u"Яблоко"}},
    {"Japanese: kana and kanji after the three", "ja_JP", "UTF-8", {u"漢字", u"かな", u"Яблоко", u"apple", u"άλφα"},
        {u"apple", u"άλφα", u"Яблоко", u"かな", u"漢字"}},
    {"Arabic: Hebrew before Arabic, as in the root order", "ar_SA", "UTF-8",
        {u"مرحبا", u"שלום", u"Яблоко", u"apple", u"άλφα"}, {u"apple", u"άλφα", u"Яблоко", u"שלום", u"مرحبا"}},
};

TEST(LocaleCollator, KeepsOneScriptOrderInEveryLanguage)
{
    for (const auto& c : ScriptOrderCases)
        EXPECT_EQ(Sorted(c.Locale, c.Page, c.Input), c.Expected) << c.Locale << ": " << c.What;
}

struct CasePair {
    const char* Locale;
    const char* Page;
    std::u16string A;
    std::u16string B;
    bool Tie; // they differ in case alone
};

// clang-format off
const CasePair CasePairs[] = {
    {"en_US", "windows-1252", u"apple", u"APPLE", true},
    {"en_US", "windows-1252", u"Résumé", u"rÉsumÉ", true},
    {"en_US", "windows-1252", u"Œuvre", u"œuvre", true},
    {"en_US", "windows-1252", u"résumé", u"resume", false},
    {"en_US", "windows-1252", u"x²", u"x2", false},
    {"en_US", "windows-1252", u"x¹", u"x1", false},
    {"en_US", "windows-1252", u"ª", u"a", false},
    {"en_US", "windows-1252", u"nº", u"no", false},
    {"en_US", "windows-1252", u"Ionic", u"ionic", true},
    {"de_DE", "windows-1252", u"Äpfel", u"äpfel", true},
    {"de_DE", "windows-1252", u"äpfel", u"apfel", false},
    {"tr_TR", "windows-1254", u"IŞIK", u"ışık", true},
    {"tr_TR", "windows-1254", u"İNCE", u"ince", true},
    {"tr_TR", "windows-1254", u"Ilık", u"ilık", false},
    {"tr_TR", "windows-1254", u"İnce", u"ınce", false},
    {"az_AZ", "windows-1254", u"İLK", u"ilk", true},
    {"el_GR", "windows-1253", u"ΟΔΟΣ", u"οδος", true},
    {"el_GR", "windows-1253", u"ΣΟΦΟΣ", u"σοφος", true},
    {"el_GR", "windows-1253", u"Άλφα", u"άλφα", true},
    {"el_GR", "windows-1253", u"οδος", u"οδοσ", false},
    {"el_GR", "windows-1253", u"άλφα", u"αλφα", false},
    {"ru_RU", "windows-1251", u"ЁЛКА", u"ёлка", true},
    {"ru_RU", "windows-1251", u"ёлка", u"елка", false},
    {"ja_JP", "windows-932", u"ＡＢＣ", u"ａｂｃ", true},
    {"ja_JP", "windows-932", u"ABC", u"abc", true},
    {"ja_JP", "windows-932", u"ａｂｃ", u"abc", false},
    {"ja_JP", "windows-932", u"ｱｲｳ", u"アイウ", false},
    {"ja_JP", "windows-932", u"あいう", u"アイウ", false},
    {"ja_JP", "windows-932", u"ｶﾞ", u"ガ", false},
    {"en_US", "UTF-8", u"ǅemal", u"ǆemal", true},
    {"en_US", "UTF-8", u"ＡＢＣ", u"abc", false},
    {"en_US", "UTF-8", u"あ", u"ア", false},
    {"en_US", "UTF-8", u"ς", u"σ", false},
};
// clang-format on

TEST(LocaleCollator, IgnoresCaseAloneInEitherFileOrder)
{
    for (const auto& c : CasePairs) {
        const CodePage page(c.Page);
        for (const auto& term : {c.A, c.B})
            ASSERT_EQ(page.ToUnicode(Encode(c.Page, term)), term) << "not in " << c.Page;
        const Words first = Sorted(c.Locale, c.Page, {c.A, c.B});
        const Words second = Sorted(c.Locale, c.Page, {c.B, c.A});
        const auto what = testing::Message() << c.Locale << ": " << testing::PrintToString(first);
        if (c.Tie) {
            EXPECT_EQ(first, (Words{c.A, c.B})) << what << ", a tie keeps the file's order";
            EXPECT_EQ(second, (Words{c.B, c.A})) << what << ", a tie keeps the file's order";
        } else {
            EXPECT_EQ(first, second) << what << ", not a tie: one order whatever the file's";
        }
    }
}

TEST(LocaleCollator, ReadsTheBytesThroughTheCodePage)
{
    // The same two bytes: 'ё' and 'а' in windows-1251, '¸' and 'à' in windows-1252.
    const std::string yoThenA = "\xB8\xE0";
    const std::string a = "\xE0";
    const CodePage cyrillic("windows-1251");
    const CodePage western("windows-1252");
    LocaleCollator overCyrillic("ru_RU", cyrillic);
    LocaleCollator overWestern("ru_RU", western);
    EXPECT_GT(CompareByKeys(overCyrillic, yoThenA, a), 0);
    EXPECT_LT(CompareByKeys(overWestern, yoThenA, a), 0);
}

TEST(LocaleCollator, UndefinedBytesCompareAsTheReplacementCharacter)
{
    const CodePage greek("windows-1253"); // D2 and FF are not defined
    LocaleCollator collator("el_GR", greek);
    EXPECT_EQ(CompareByKeys(collator, "\xD2", "\xFF"), 0);
    EXPECT_GT(CompareByKeys(collator, "\xD2", "\xC1"), 0); // after the letter Α
}

TEST(LocaleCollator, SerbianLatinLocalesSortInTheirOwnScript)
{
    for (const char* locale : {"sr_RS.UTF-8@latin", "sr_ME.UTF-8"}) {
        const CodePage page(CodePageNameForLocale(locale));
        LocaleCollator collator(CollationLocaleFor(locale), page);
        EXPECT_EQ(Sorted(collator, page, {u"šal", u"čaj", u"cz", u"sz"}), (Words{u"cz", u"čaj", u"sz", u"šal"}))
            << locale;
    }
}

TEST(LocaleCollator, ControlCharactersWeighNothing)
{
    // windows-1251 gives 98 to the C1 control U+0098, as Windows does; ICU's collation, like
    // the system's, passes over control characters.
    const CodePage cyrillic("windows-1251");
    LocaleCollator collator("ru_RU", cyrillic);
    const std::string marked = std::string("a\x98") + 'b';
    EXPECT_EQ(CompareByKeys(collator, marked, "ab"), 0);
    EXPECT_EQ(CompareByKeys(collator, "\x98", ""), 0);
    EXPECT_LT(CompareByKeys(collator, "\x98", "a"), 0);
}

TEST(LocaleCollator, TakesTheLocaleFromTheEnvironment)
{
    const CodePage western("windows-1252");
    const Words input{u"zebra", u"öl", u"ost"};
    {
        ScopedEnvironment env{{"LC_ALL", "sv_SE.UTF-8"}};
        LocaleCollator collator(UserCollationLocale(), western);
        EXPECT_EQ(Sorted(collator, western, input), (Words{u"ost", u"zebra", u"öl"}));
    }
    {
        ScopedEnvironment env{{"LC_ALL", "de_DE.UTF-8"}};
        LocaleCollator collator(UserCollationLocale(), western);
        EXPECT_EQ(Sorted(collator, western, input), (Words{u"öl", u"ost", u"zebra"}));
    }
}

} // namespace
