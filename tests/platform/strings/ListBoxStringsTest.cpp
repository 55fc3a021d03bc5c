// A list box's items: copied items and items kept in a string list's loaded text read back in
// the order they were added, whole, after the string lists that handed them out are gone.
#include "errors/Exceptions.h"
#include "strings/TListBoxStrings.h"
#include "strings/TStringList.h"

#include "tests/support/ItemsOf.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace std::string_view_literals;

void AddAll(const TStrings& from, TStrings& to)
{
    for (int i = 0; i < from.Count(); ++i)
        to.Add(from.Strings(i));
}

TEST(ListBoxStrings, ItemsOfALoadedListOutliveIt)
{
    TempFolder folder;
    // Every kind of line end, an empty item, a last line without one, and a text cut by a 0.
    folder.Write("term.txt", "one\r\ntwo\rthree\n\r\n\nfour\0gone\r\n"sv);
    TListBoxStrings box;
    {
        auto list = std::make_unique<TStringList>();
        list->LoadFromFile("C:\\term.txt");
        AddAll(*list, box);
    }
    EXPECT_EQ(ItemsOf(box), (Items{"one", "two", "three", "", "", "four"}));
}

TEST(ListBoxStrings, CopiedAndKeptItemsStayInTheOrderAdded)
{
    TempFolder folder;
    TListBoxStrings box, other;
    box.Add("first");
    folder.Write("term.txt", "b\na\n");
    {
        TStringList loaded;
        loaded.LoadFromFile("C:\\term.txt");
        loaded.Add("added");
        AddAll(loaded, box);
        box.Add(std::string("cut\0off", 7));
        folder.Write("term.txt", "c");
        loaded.LoadFromFile("C:\\term.txt"); // a second text, while the box keeps the first
        AddAll(loaded, box);
    }
    AddAll(box, other); // from one list box to another
    const Items expected{"first", "b", "a", "added", "cut", "c"};
    EXPECT_EQ(ItemsOf(box), expected);
    EXPECT_EQ(ItemsOf(other), expected);
}

// Handed over in bulk: runs of loaded items and the copied items between them, in order, from a
// list box the list shared its text with as much as from the list itself.
TEST(ListBoxStrings, ItemsAddedInBulkAreTheItemsAddedOneByOne)
{
    TempFolder folder;
    folder.Write("term.txt", "b\r\na\r\n\r\nc");
    TStringList loaded;
    loaded.LoadFromFile("C:\\term.txt");
    loaded.Add("added");
    loaded.Add(std::string("cut\0off", 7));
    TListBoxStrings box, other;
    box.Add("first");
    int added = -1;
    box.AddStrings(loaded, 1, loaded.Count() - 1, added);
    EXPECT_EQ(added, loaded.Count() - 1);
    other.AddStrings(box, 0, box.Count(), added);
    const Items expected{"first", "a", "", "c", "added", "cut"};
    EXPECT_EQ(ItemsOf(box), expected);
    EXPECT_EQ(ItemsOf(other), expected);
}

TEST(ListBoxStrings, ABulkAddStopsWhereTheListIsFull)
{
    TempFolder folder;
    folder.Write("term.txt", "a\nb\nc\nd\n");
    TStringList loaded;
    loaded.LoadFromFile("C:\\term.txt");
    TListBoxStrings box(3);
    box.Add("first");
    int added = -1;
    EXPECT_THROW(box.AddStrings(loaded, 0, loaded.Count(), added), EOutOfResources);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(ItemsOf(box), (Items{"first", "a", "b"}));
}

} // namespace
