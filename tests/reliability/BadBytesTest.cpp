// The bytes that mean something to a reader or a control (0, CR, Ctrl-Z), 255, and the byte
// the code page gives no letter, at every kind of place in both files, through the real
// window: each control gets what the line rules give, cut at a byte 0.
#include "tests/support/ReferenceLineRules.h"
#include "tests/testing/CompareByKeys.h"
#include "WindowPresses.h"

#include "collation/LocaleCollator.h"

#include <algorithm>
#include <functional>

namespace {

struct Placement {
    const char* Name;
    std::function<std::string(const std::string& b)> Bytes;
    // The lines a reader gets when the byte is 0, each cut at it, worked out by hand.
    Items LinesCutAtNul;
};

const Placement Placements[] = {
    {"at the start of the file", [](const std::string& b) { return b + "ab\r\ncd\r\nef\r\n"; }, {"", "cd", "ef"}},
    {"at the start of a line", [](const std::string& b) { return "ab\r\n" + b + "cd\r\nef\r\n"; }, {"ab", "", "ef"}},
    {"in the middle of a line", [](const std::string& b) { return "ab\r\nc" + b + "d\r\nef\r\n"; }, {"ab", "c", "ef"}},
    {"at the end of a line", [](const std::string& b) { return "ab\r\ncd" + b + "\r\nef\r\n"; }, {"ab", "cd", "ef"}},
    {"after a line end, at the end of the file", [](const std::string& b) { return "ab\r\ncd\r\nef\r\n" + b; },
        {"ab", "cd", "ef", ""}},
    {"at the end of a last line without line end", [](const std::string& b) { return "ab\r\ncd\r\nef" + b; },
        {"ab", "cd", "ef"}},
    {"twice, as the whole file", [](const std::string& b) { return b + b; }, {""}},
};

// 0x98 is the one byte that windows-1251, the tests' code page, gives no letter (its table
// makes it the control character U+0098).
const std::string TroubleBytes[] = {std::string(1, '\0'), "\r", "\x1a", "\xff", "\x98"};

std::string SortedBytes(std::string text)
{
    std::sort(text.begin(), text.end(),
        [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    return text;
}

using BadBytes = WindowPresses;

TEST_F(BadBytes, EveryControlGetsWhatTheLineRulesGiveCutAtAByteZero)
{
    LocaleCollator collator = LocaleCollator::UserDefault();
    Held expected;
    for (const std::string& bad : TroubleBytes) {
        for (const Placement& placement : Placements) {
            const std::string bytes = placement.Bytes(bad);
            SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(bad[0])) + " " + placement.Name);
            folder_.Write("alphabet.txt", bytes);
            folder_.Write("term.txt", bytes);

            EXPECT_EQ(Press(Form1->Button1), Boxes{});
            EXPECT_EQ(Press(Form1->Button6), Boxes{});
            EXPECT_EQ(Press(Form1->Button2), Boxes{});
            EXPECT_EQ(Press(Form1->Button3), Boxes{});

            // Only a byte 0 cuts a line; the other bytes leave the lines as the rules give them.
            const Items lines = bad[0] == '\0' ? placement.LinesCutAtNul : ReferenceTextFileLines(bytes);
            for (const std::string& line : lines) {
                expected.Label1 += line;
                expected.ListBox1.push_back(line);
            }
            expected.Label2 = SortedBytes(expected.Label1);
            // The sorted block: the load's items, in an order the comparison agrees with.
            const Held held = NowHeld();
            ASSERT_GE(held.ListBox2.size(), expected.ListBox2.size());
            Items block(held.ListBox2.begin() + static_cast<std::ptrdiff_t>(expected.ListBox2.size()),
                held.ListBox2.end());
            for (std::size_t i = 1; i < block.size(); ++i)
                EXPECT_LE(CompareByKeys(collator, block[i - 1], block[i]), 0) << i;
            Items items = ReferenceWholeFileItems(bytes);
            std::sort(items.begin(), items.end());
            std::sort(block.begin(), block.end());
            EXPECT_EQ(block, items);
            expected.ListBox2 = held.ListBox2;

            EXPECT_EQ(held, expected);
        }
    }
    ExpectRowsShown();
    // Every byte is shown as one character, whatever it is.
    for (TLabel* label : {Form1->Label1, Form1->Label2})
        EXPECT_EQ(label->ShownText().size(), static_cast<qsizetype>(label->Caption().size()));
    for (TListBox* list : {Form1->ListBox1, Form1->ListBox2})
        for (int row = 0; row < list->model()->rowCount(); ++row)
            EXPECT_EQ(list->model()->index(row, 0).data().toString().size(), list->Items->Strings(row).size());
}

} // namespace
