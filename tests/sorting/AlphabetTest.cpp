// Reading the alphabet into Label1 and sorting it into Label2, through the working state.
#include "sorting/AlphabetOperations.h"
#include "sorting/WorkingState.h"
#include "captions/TCaptionText.h"
#include "errors/Exceptions.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test writes alphabet.txt into a temporary folder and calls the two button operations
// directly on plain caption objects, with no window involved. Button1Click adds the file's lines
// to the end of Label1, and Button6Click puts the sorted characters of Label1 into Label2. Besides
// the labels, both work on variables in Unit1, such as Position, CurrentLine, WorkText and
// LineTable, which the tests set beforehand or inspect afterwards. Initialization and Finalization
// therefore bracket each test.
class Alphabet : public ::testing::Test {
protected:
    void SetUp() override { Unit1::Initialization(); }
    void TearDown() override { Unit1::Finalization(); }

    // Label1 is not cleared first and reading appends, so a second call within one test would sort
    // both files' characters together.
    std::string ReadThenSort(const std::string& fileBytes)
    {
        folder.Write("alphabet.txt", fileBytes);
        Unit1::Button1Click(Label1);
        Unit1::Button6Click(Label1, Label2);
        return Label2.Caption();
    }

    TempFolder folder;
    TCaptionText Label1;
    TCaptionText Label2;
};

TEST_F(Alphabet, LinesAreJoinedInLabel1AndSortedIntoLabel2)
{
    EXPECT_EQ(ReadThenSort("cba\r\nfed\r\n"), "abcdef");
    EXPECT_EQ(Label1.Caption(), "cbafed");
}

TEST_F(Alphabet, SortsByUnsignedByteCodes)
{
    // Order follows the byte value: in "b1 A" the space is 0x20, '1' 0x31, 'A' 0x41 and 'b' 0x62,
    // which gives " 1Ab". The ampersand (0x26) is sorted like any other byte.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"bAa", "Aab"},
        {"b1 A", " 1Ab"},
        {"\xff\xa8\xe0", "\xa8\xe0\xff"}, // "яЁа" in Windows-1251 gives "Ёая"
        {"abab", "aabb"},
        {"b&a", "&ab"},
    };
    for (const auto& c : cases) {
        Label1.SetCaption(c.in);
        // Label2 still holds the previous case's result here, so the comparison also shows that
        // sorting replaces the caption instead of adding to it.
        Unit1::Button6Click(Label1, Label2);
        EXPECT_EQ(Label2.Caption(), c.out) << c.in;
        EXPECT_EQ(Label1.Caption(), c.in) << "Label1 keeps its text";
    }
}

TEST_F(Alphabet, LoneCrIsDroppedAndLineEndsNeverReachTheLabel)
{
    folder.Write("alphabet.txt", "ab\r\nc\rd\r\n");
    Unit1::Button1Click(Label1);
    EXPECT_EQ(Label1.Caption(), "abcd");
}

TEST_F(Alphabet, ByteZeroCutsItsLineOnlyInTheLabel)
{
    // The length of 8 is needed because a string built from the bare literal would end at the zero
    // byte, after "ab". The first line adds "ab" and loses "X", the second adds "cd".
    folder.Write("alphabet.txt", std::string("ab\0X\ncd\n", 8));
    Unit1::Button1Click(Label1);
    EXPECT_EQ(Label1.Caption(), "abcd");
    EXPECT_EQ(Unit1::CurrentLine, "cd");
}

TEST_F(Alphabet, ReadingTwiceAppendsTheFileAgainAndSortKeepsEveryCharacter)
{
    folder.Write("alphabet.txt", "ba\n");
    Unit1::Button1Click(Label1);
    Unit1::Button1Click(Label1);
    EXPECT_EQ(Label1.Caption(), "baba");
    Unit1::Button6Click(Label1, Label2);
    EXPECT_EQ(Label2.Caption(), "aabb");
}

TEST_F(Alphabet, EmptyFileLeavesLabel1AsItWas)
{
    Label1.SetCaption("xyz");
    folder.Write("alphabet.txt", "");
    Unit1::Button1Click(Label1);
    EXPECT_EQ(Label1.Caption(), "xyz");
}

TEST_F(Alphabet, SortOfFewerThanTwoCharactersCopiesAndKeepsPosition)
{
    // 42 is a marker no sort of these texts would produce, and "old" proves that even an empty
    // caption is copied over.
    Unit1::Position = 42;
    for (const char* text : {"", "q"}) {
        Label1.SetCaption(text);
        Label2.SetCaption("old");
        Unit1::Button6Click(Label1, Label2);
        EXPECT_EQ(Label2.Caption(), text);
        EXPECT_EQ(Unit1::Position, 42);
    }
}

TEST_F(Alphabet, SortLeavesPositionAtLengthAndSwapCharAtTheLastExchange)
{
    Label1.SetCaption("cab");
    Unit1::Button6Click(Label1, Label2);
    EXPECT_EQ(Label2.Caption(), "abc");
    EXPECT_EQ(Unit1::WorkText, "abc");
    EXPECT_EQ(Unit1::WorkLength, 3);
    EXPECT_EQ(Unit1::Position, 3);
    // c a b → a c b (swap c), → a b c (swap c): the last exchange moved 'c'.
    EXPECT_EQ(Unit1::SwapChar, 'c');
}

TEST_F(Alphabet, MissingFileRaisesFileNotFoundAndLaterPressesTryAgain)
{
    Label1.SetCaption("kept");
    try {
        Unit1::Button1Click(Label1);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message, "File not found");
        EXPECT_EQ(error.ErrorCode, 2);
    }
    EXPECT_EQ(Label1.Caption(), "kept");
    folder.Write("alphabet.txt", "ab\n");
    Unit1::Button1Click(Label1);
    EXPECT_EQ(Label1.Caption(), "keptab");
}

TEST_F(Alphabet, FailedReadRaisesTheOsErrorAndKeepsTheCaption)
{
    // Reading this process's own memory from address 0 fails with EIO.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path() / "alphabet.txt");
    Label1.SetCaption("kept");
    try {
        Unit1::Button1Click(Label1);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        // The link opens and only the read fails; 5 is the number of EIO on Linux.
        EXPECT_EQ(error.Message, "I/O error 5");
    }
    EXPECT_EQ(Label1.Caption(), "kept");
}

TEST_F(Alphabet, LineTableIsUsedOnlyForSlotsThatExist)
{
    folder.Write("alphabet.txt", "one\ntwo\n");
    // 1 and 100 are the ends of the checked range, 0 and 101 lie just outside it, and the rest far
    // away. The caption must come out the same for all of them.
    for (std::int32_t position : {0, 1, 100, 101, -5, 70000}) {
        Unit1::Position = position;
        Label1.SetCaption("");
        Unit1::Button1Click(Label1);
        EXPECT_EQ(Label1.Caption(), "onetwo") << position;
        if (position >= 1 && position <= 100) {
            // Reading does not advance Position, so both lines go to the same slot and "two"
            // overwrites "one".
            EXPECT_EQ(Unit1::LineTable[static_cast<std::size_t>(position)], "two");
        }
    }
}

} // namespace
