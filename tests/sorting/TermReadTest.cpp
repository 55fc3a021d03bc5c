// Reading the terms file line by line into ListBox1's items.
#include "sorting/TermOperations.h"
#include "sorting/WorkingState.h"
#include "errors/Exceptions.h"
#include "strings/TListBoxStrings.h"

#include "tests/support/ItemsOf.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriterLock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test writes term.txt, lets Button2Click append its lines to a list, and compares the items
// in file order. The operation also uses the working state in Unit1, so Initialization must run
// before the first press and Finalization after the last.
class TermRead : public ::testing::Test {
protected:
    void SetUp() override { Unit1::Initialization(); }
    void TearDown() override { Unit1::Finalization(); }

    TempFolder folder;
    TListBoxStrings ListBox1;
};

TEST_F(TermRead, EachLineBecomesAnItemInFileOrder)
{
    // A lone CR is dropped, byte 0x1A ends the reading, and a zero byte cuts only its own line:
    // "ab\0c", "d" gives "ab" and "d". A last line without LF still counts, so the CR left after
    // "abc\r\n" becomes an empty item.
    struct Case {
        std::string bytes;
        Items items;
    } cases[] = {
        {"", {}},
        {"beta\r\nAlpha\r\ngamma\r\nalpha\r\n", {"beta", "Alpha", "gamma", "alpha"}},
        {"a\rb\r\n", {"ab"}},
        {"x\x1ay\n", {"x"}},
        {"a\n\rb", {"a", "b"}},
        {"abc\r\n\r", {"abc", ""}},
        {std::string("ab\0c\nd\n", 7), {"ab", "d"}},
        {"one\n\ntwo\n", {"one", "", "two"}},
    };
    for (const auto& c : cases) {
        // A press appends, so each case needs its own empty list.
        TListBoxStrings list;
        folder.Write("term.txt", c.bytes);
        Unit1::Button2Click(list);
        EXPECT_EQ(ItemsOf(list), c.items);
    }
}

TEST_F(TermRead, ASecondPressAddsTheLinesAgain)
{
    folder.Write("term.txt", "b\na\n");
    Unit1::Button2Click(ListBox1);
    Unit1::Button2Click(ListBox1);
    EXPECT_EQ(ItemsOf(ListBox1), (Items{"b", "a", "b", "a"}));
}

TEST_F(TermRead, FailuresRaiseInOutErrorAndKeepTheItems)
{
    folder.Write("term.txt", "kept\n");
    Unit1::Button2Click(ListBox1);
    std::filesystem::remove(folder.Path() / "term.txt");
    try {
        Unit1::Button2Click(ListBox1);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message, "File not found");
    }
    const auto file = folder.Write("term.txt", "again\n");
    {
        // The lock lives only in this block; its release at the closing brace is what lets the
        // last press read the file.
        WriterLock lock(file.string(), WriterLock::Kind::Posix);
        ASSERT_TRUE(lock.Locked());
        EXPECT_THROW(Unit1::Button2Click(ListBox1), EInOutError);
    }
    Unit1::Button2Click(ListBox1);
    EXPECT_EQ(ItemsOf(ListBox1), (Items{"kept", "again"}));
}

} // namespace
