// Button3Click: the terms file loaded afresh, sorted in the user's locale, added to ListBox2.
#include "sorting/TermOperations.h"
#include "sorting/WorkingState.h"
#include "errors/Exceptions.h"
#include "strings/TListBoxStrings.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ItemsOf.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriterLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;
class TermSort : public testing::Test {
protected:
    void SetUp() override { Unit1::Initialization(); }

    // Plain Latin terms sort alike in every Latin-script locale; one is fixed all the same.
    ScopedEnvironment locale_{{"LC_ALL", "en_US.UTF-8"}};
    TempFolder folder_;
    TListBoxStrings ListBox2;
};

struct FileCase {
    std::string_view Bytes;
    Items ListBox2;
};

const FileCase FileCases[] = {
    {""sv, {}},
    {"beta\r\nAlpha\r\ngamma\r\nalpha\r\n"sv, {"Alpha", "alpha", "beta", "gamma"}},
    {"a\rb\r\n"sv, {"a", "b"}},
    {"x\x1Ay\r\n"sv, {"x\x1Ay"}},
    {"a\n\rb"sv, {"", "a", "b"}},
    {"abc\r\n\r"sv, {"", "abc"}},
    {"b\r\na\0c\r\nd\r\n"sv, {"a", "b"}},
    {"b\r\n\r\na\r\n"sv, {"", "a", "b"}},
};

TEST_F(TermSort, AddsTheSortedItemsOfTheFile)
{
    for (const auto& [bytes, expected] : FileCases) {
        folder_.Write("term.txt", bytes);
        TListBoxStrings list;
        Unit1::Button3Click(list);
        EXPECT_EQ(ItemsOf(list), expected) << testing::PrintToString(std::string(bytes));
    }
}

TEST_F(TermSort, EachPressAddsAnotherSortedCopyOfTheFileAsItIsNow)
{
    folder_.Write("term.txt", "b\na\n");
    Unit1::Button3Click(ListBox2);
    Unit1::Button3Click(ListBox2);
    folder_.Write("term.txt", "d\nc\n");
    Unit1::Button3Click(ListBox2);
    EXPECT_EQ(ItemsOf(ListBox2), (Items{"a", "b", "a", "b", "c", "d"}));
}

TEST_F(TermSort, LeavesPositionAtTheCountOrAsItWasWithoutItems)
{
    folder_.Write("term.txt", "c\nb\na\n");
    Unit1::Button3Click(ListBox2);
    EXPECT_EQ(Unit1::Position, 3);

    folder_.Write("term.txt", "");
    Unit1::Position = 17;
    Unit1::Button3Click(ListBox2);
    EXPECT_EQ(Unit1::Position, 17);
}

struct FailureCase {
    const char* What;
    std::function<std::unique_ptr<WriterLock>(const TempFolder&)> Prepare;
    const char* SystemText;
};

const FailureCase FailureCases[] = {
    {"missing", [](const TempFolder&) { return nullptr; }, "No such file or directory"},
    {"a folder",
        [](const TempFolder& folder) {
            std::filesystem::create_directory(folder.Path() / "term.txt");
            return nullptr;
        },
        "Is a directory"},
    {"write-locked (flock)",
        [](const TempFolder& folder) {
            return std::make_unique<WriterLock>(folder.Write("term.txt", "a\n").string(), WriterLock::Kind::Flock);
        },
        "Device or resource busy"},
    {"write-locked (POSIX lock)",
        [](const TempFolder& folder) {
            return std::make_unique<WriterLock>(folder.Write("term.txt", "a\n").string(), WriterLock::Kind::Posix);
        },
        "Device or resource busy"},
};

TEST(TermSortFailure, AFileThatCannotBeOpenedRaisesEFOpenErrorAndLeavesListBox2)
{
    for (const auto& failure : FailureCases) {
        TempFolder folder;
        const auto lock = failure.Prepare(folder);
        if (lock) {
            ASSERT_TRUE(lock->Locked()) << failure.What;
        }
        TListBoxStrings ListBox2;
        ListBox2.Add("earlier");
        Unit1::Position = 5;
        const std::string path = std::filesystem::current_path().string() + "/term.txt";
        try {
            Unit1::Button3Click(ListBox2);
            ADD_FAILURE() << failure.What << ": no error";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.Message, "Cannot open file \"" + path + "\". " + failure.SystemText) << failure.What;
        }
        EXPECT_EQ(ItemsOf(ListBox2), (Items{"earlier"})) << failure.What;
        EXPECT_EQ(Unit1::Position, 5) << failure.What;
    }
}

TEST_F(TermSort, StopsWhereTheListRefusesAnItemAndKeepsWhatWasAdded)
{
    folder_.Write("term.txt", "d\nc\nb\na\n");
    TListBoxStrings full(2); // full after two items
    EXPECT_THROW(Unit1::Button3Click(full), EOutOfResources);
    EXPECT_EQ(ItemsOf(full), (Items{"a", "b"}));
    EXPECT_EQ(Unit1::Position, 2);
}

} // namespace
