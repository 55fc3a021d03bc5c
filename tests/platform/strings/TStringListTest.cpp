// The string list: the whole-file line rules, what a failed load leaves, and the sort.
#include "codepage/CodePage.h"
#include "collation/LocaleCollator.h"
#include "errors/Exceptions.h"
#include "strings/TStringList.h"

#include "ScopedEnvironment.h"
#include "ItemsOf.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;
struct LineCase {
    std::string_view Bytes;
    Items Expected;
};

const LineCase LineCases[] = {
    {""sv, {}},
    {"last"sv, {"last"}},
    {"one\ntwo\n"sv, {"one", "two"}},
    {"one\r\ntwo\r\n"sv, {"one", "two"}},
    {"a\rb\r\n"sv, {"a", "b"}},                 // a lone CR ends an item
    {"a\n\rb"sv, {"a", "", "b"}},               // LF CR is two line ends
    {"a\r\r\nb"sv, {"a", "", "b"}},
    {"abc\r\n\r"sv, {"abc", ""}},               // no empty item after the final line end
    {"one\n\ntwo"sv, {"one", "", "two"}},
    {"\n"sv, {""}},
    {"\r\n\r\n"sv, {"", ""}},
    {"x\x1Ay\r\nz"sv, {"x\x1Ay", "z"}},         // Ctrl-Z stays in the item
    {"b\na\0c\nd\n"sv, {"b", "a"}},             // byte 0 ends the whole text
    {"\0abc"sv, {}},
    {"\xC0\xFF\x80\t\x7F"sv, {"\xC0\xFF\x80\t\x7F"}}, // bytes unchanged
};

TEST(TStringList, LoadsItemsByTheWholeFileLineRules)
{
    TempFolder folder;
    for (const auto& [bytes, expected] : LineCases) {
        folder.Write("term.txt", bytes);
        TStringList list;
        list.LoadFromFile("C:\\term.txt");
        EXPECT_EQ(ItemsOf(list), expected) << testing::PrintToString(std::string(bytes));
    }
}

TEST(TStringList, LoadReplacesTheItemsHeld)
{
    TempFolder folder;
    folder.Write("term.txt", "new\n");
    TStringList list;
    list.Add("old");
    list.LoadFromFile("C:\\term.txt");
    EXPECT_EQ(ItemsOf(list), (Items {"new"}));
}

TEST(TStringList, AFailedLoadKeepsTheItemsHeld)
{
    TempFolder folder;
    TStringList list;
    list.Add("kept");
    EXPECT_THROW(list.LoadFromFile("C:\\term.txt"), EFOpenError);
    EXPECT_EQ(ItemsOf(list), (Items {"kept"}));
}

TEST(TStringList, AnAddedItemKeepsEveryByteBesideTheLoadedOnes)
{
    TempFolder folder;
    folder.Write("term.txt", "b\r\nc");
    const std::string odd("a\0\r\nz", 5); // bytes a loaded item never holds
    const CodePage page("windows-1252");
    LocaleCollator collator("en_US", page);
    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    list.Add(odd);
    list.Add("");
    EXPECT_EQ(ItemsOf(list), (Items {"b", "c", odd, ""}));
    list.Sort(collator);
    EXPECT_EQ(ItemsOf(list), (Items {"", odd, "b", "c"}));
}

TEST(TStringList, TheOpenErrorQuotesThePathAsItIs)
{
    TempFolder folder;
    const auto inner = folder.Path() / "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE9"; // "Папка" and a stray byte
    std::filesystem::create_directory(inner);
    std::filesystem::current_path(inner);
    TStringList list;
    try {
        list.LoadFromFile("C:\\term.txt");
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        const std::string path = std::filesystem::current_path().string() + "/term.txt";
        EXPECT_NE(path.find("\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE9/term.txt"), std::string::npos);
        EXPECT_EQ(error.Message, "Cannot open file \"" + path + "\". No such file or directory");
    }
}

TEST(TStringList, SortIsStableAndAddsAfterTheSortedItems)
{
    TempFolder folder;
    folder.Write("term.txt", "beta\nalpha\ngamma\nAlpha\n");
    const CodePage page("windows-1252");
    LocaleCollator collator("en_US", page);
    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    list.Sort(collator);
    EXPECT_EQ(ItemsOf(list), (Items {"alpha", "Alpha", "beta", "gamma"}));
    list.Add("ALPHA");
    EXPECT_EQ(ItemsOf(list), (Items {"alpha", "Alpha", "beta", "gamma", "ALPHA"}));
    list.Sort(collator); // equal items keep the order they have now
    EXPECT_EQ(ItemsOf(list), (Items {"alpha", "Alpha", "ALPHA", "beta", "gamma"}));
}

TEST(TStringList, SortsInTheLocaleTheEnvironmentNames)
{
    TempFolder folder;
    folder.Write("term.txt", "ihla\nchata\nhrad\n");
    {
        ScopedEnvironment env {{"LC_ALL", "cs_CZ.UTF-8"}}; // Czech: "ch" is a letter after "h"
        TStringList list;
        list.LoadFromFile("C:\\term.txt");
        list.Sort();
        EXPECT_EQ(ItemsOf(list), (Items {"hrad", "chata", "ihla"}));
    }
    {
        ScopedEnvironment env {{"LC_ALL", nullptr}, {"LC_COLLATE", nullptr}, {"LANG", "en_GB.UTF-8"}};
        TStringList list;
        list.LoadFromFile("C:\\term.txt");
        list.Sort();
        EXPECT_EQ(ItemsOf(list), (Items {"chata", "hrad", "ihla"}));
    }
}

} // namespace
