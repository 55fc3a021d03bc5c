// A procfs file in place of each input file, through the real window: it reports size 0 to
// the system whatever it holds, and every reading button takes all of it.
#include "tests/support/QuietChild.h"
#include "tests/support/ReferenceLineRules.h"
#include "WindowPresses.h"

#include <algorithm>
#include <filesystem>

namespace {

using PseudoFiles = WindowPresses;

TEST_F(PseudoFiles, EveryReadingButtonTakesAllOfAProcfsFile)
{
    const QuietChild child;
    const std::string bytes = QuietChild::BytesOf(child.MapsPath());
    ASSERT_GT(bytes.size(), 4096u) << "a file of more than a page";
    for (const char* name : {"alphabet.txt", "term.txt"})
        std::filesystem::create_symlink(child.MapsPath(), folder_.Path() / name);
    const Items lines = ReferenceTextFileLines(bytes);

    EXPECT_EQ(Press(Form1->Button1), Boxes{});
    std::string joined;
    for (const auto& line : lines)
        joined += line;
    EXPECT_EQ(Form1->Label1->Caption(), joined);

    EXPECT_EQ(Press(Form1->Button2), Boxes{});
    EXPECT_EQ(ItemsOf(*Form1->ListBox1->Items), lines);

    // The order is the locale's; what counts here is that every line is there.
    EXPECT_EQ(Press(Form1->Button3), Boxes{});
    Items sorted = ItemsOf(*Form1->ListBox2->Items);
    Items expected = ReferenceWholeFileItems(bytes);
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    ExpectRowsShown();
}

} // namespace
