// Inputs of an awkward size: one line of 100 MB without a line end, and a million empty
// lines, pressed through the operations alone and through the real window. They must give
// the right result without a crash; the time and peak memory each press took are printed.
#include "WindowPresses.h"

#include "sorting/AlphabetOperations.h"
#include "sorting/TermOperations.h"
#include "captions/TCaptionText.h"
#include "strings/TListBoxStrings.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// Peak resident memory since the last call, in MB; the kernel starts the count again.
long PeakMegabytesSinceLast()
{
    std::ifstream status("/proc/self/status");
    long kb = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            kb = std::stol(line.substr(6));
    std::ofstream("/proc/self/clear_refs") << "5";
    return kb / 1024;
}

// Runs `press` and prints how long it took and the peak memory meanwhile.
template <class Press>
auto Measured(const std::string& what, Press press)
{
    PeakMegabytesSinceLast();
    const auto start = std::chrono::steady_clock::now();
    auto result = press();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("[  figure  ] %s: %.2f s, peak %ld MB\n", what.c_str(), took.count(), PeakMegabytesSinceLast());
    return result;
}

// 100 MB of sixteen letters in turn, no line end: the alphabet sort's time grows with the
// number of distinct bytes, which a test keeps small.
std::string HundredMegabyteLine()
{
    std::string line(100u << 20, ' ');
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<char>('a' + (i * 7) % 16);
    return line;
}

std::string Sixteen(std::size_t count)
{
    std::string sorted;
    for (char c = 'a'; c < 'a' + 16; ++c)
        sorted.append(count / 16, c);
    return sorted;
}

TEST(BigInput, AHundredMegabyteLineThroughTheOperations)
{
    TempFolder folder;
    Unit1::Initialization();
    const std::string line = HundredMegabyteLine();
    folder.Write("alphabet.txt", line);
    folder.Write("term.txt", line);
    TCaptionText Label1, Label2;
    TListBoxStrings ListBox1, ListBox2;

    Measured("operation read alphabet, 100 MB line", [&] {
        Unit1::Button1Click(Label1);
        return 0;
    });
    EXPECT_TRUE(Label1.Caption() == line);
    Measured("operation sort alphabet, 100 MB line", [&] {
        Unit1::Button6Click(Label1, Label2);
        return 0;
    });
    EXPECT_TRUE(Label2.Caption() == Sixteen(line.size()));
    Measured("operation read terms, 100 MB line", [&] {
        Unit1::Button2Click(ListBox1);
        return 0;
    });
    ASSERT_EQ(ListBox1.Count(), 1);
    EXPECT_TRUE(ListBox1.Strings(0) == line);
    Measured("operation sort terms, 100 MB line", [&] {
        Unit1::Button3Click(ListBox2);
        return 0;
    });
    ASSERT_EQ(ListBox2.Count(), 1);
    EXPECT_TRUE(ListBox2.Strings(0) == line);
    Unit1::Finalization();
}

using BigInputWindow = WindowPresses;

TEST_F(BigInputWindow, AHundredMegabyteLine)
{
    const std::string line = HundredMegabyteLine();
    folder_.Write("alphabet.txt", line);
    folder_.Write("term.txt", line);

    EXPECT_EQ(Measured("window read alphabet, 100 MB line", [] { return Press(Form1->Button1); }), Boxes{});
    EXPECT_TRUE(Form1->Label1->Caption() == line);
    EXPECT_EQ(Measured("window sort alphabet, 100 MB line", [] { return Press(Form1->Button6); }), Boxes{});
    EXPECT_TRUE(Form1->Label2->Caption() == Sixteen(line.size()));
    EXPECT_EQ(Measured("window read terms, 100 MB line", [] { return Press(Form1->Button2); }), Boxes{});
    EXPECT_EQ(Measured("window sort terms, 100 MB line", [] { return Press(Form1->Button3); }), Boxes{});
    for (TListBox* list : {Form1->ListBox1, Form1->ListBox2}) {
        ASSERT_EQ(list->Items->Count(), 1);
        EXPECT_TRUE(list->Items->Strings(0) == line);
    }
    ExpectRowsShown();
    // A row shows the start of the line, never all of it: what lies past the list's edge is
    // not laid out on every paint.
    const QString row = Form1->ListBox1->model()->index(0, 0).data().toString();
    EXPECT_FALSE(row.isEmpty());
    EXPECT_LT(static_cast<std::size_t>(row.size()), line.size());
    EXPECT_TRUE(line.starts_with(row.toStdString()));
    // Drawn again, with every control holding the line.
    Measured("window lists and labels drawn again", [] {
        for (TListBox* list : {Form1->ListBox1, Form1->ListBox2})
            list->viewport()->repaint();
        for (TLabel* label : {Form1->Label1, Form1->Label2})
            label->repaint();
        return 0;
    });
}

TEST_F(BigInputWindow, AMillionEmptyLines)
{
    std::string lines;
    for (int i = 0; i < 1'000'000; ++i)
        lines += "\r\n";
    folder_.Write("alphabet.txt", lines);
    folder_.Write("term.txt", lines);
    Form1->Label1->SetCaption("kept");

    EXPECT_EQ(Measured("window read alphabet, 1e6 empty lines", [] { return Press(Form1->Button1); }), Boxes{});
    EXPECT_EQ(Form1->Label1->Caption(), "kept");
    EXPECT_EQ(Measured("window read terms, 1e6 empty lines", [] { return Press(Form1->Button2); }), Boxes{});
    EXPECT_EQ(Measured("window sort terms, 1e6 empty lines", [] { return Press(Form1->Button3); }), Boxes{});
    for (TListBox* list : {Form1->ListBox1, Form1->ListBox2}) {
        ASSERT_EQ(list->Items->Count(), 1'000'000);
        EXPECT_EQ(list->Items->Strings(0), "");
        EXPECT_EQ(list->Items->Strings(999'999), "");
    }
    ExpectRowsShown();
}

} // namespace
