// A hundred presses in a row of each button on a mid-sized file, and a hundred that fail:
// the process's memory grows only by what the added items take. Built with the sanitizers,
// the same presses let LeakSanitizer look for a leak of any operation, succeeded or failed.
#include "WindowPresses.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <random>

namespace {

constexpr int Presses = 100;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory aside and maps its own: resident memory says nothing
// about the program's then.
constexpr bool ResidentMemoryCounts = false;
#else
constexpr bool ResidentMemoryCounts = true;
#endif

// Resident memory in bytes, once the allocator has handed back what it can.
long ResidentBytes()
{
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) * 1024;
    return 0;
}

// Ten thousand words of 3 to 10 letters, Latin and Cyrillic, one a line: about 100 KB.
std::string MidSizedFile()
{
    std::mt19937 random(7);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                                "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF";
    std::string file;
    for (int line = 0; line < 10'000; ++line) {
        const int length = 3 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i)
            file += letters[random() % letters.size()];
        file += "\r\n";
    }
    return file;
}

// What the controls keep for what was added, in bytes (see the bounds below):
// a label: the caption's byte, its shown UTF-16 character (2), and a position kept every
// 64 characters (16 bytes), 3.25 bytes a byte;
// a list: each item's bytes and the two bytes that mark its end (its view keeps nothing a row);
// a list that keeps the sorted items of a loaded file: the file's bytes, line ends included,
// and four bytes an item for where it lies in them.
double LabelBytes(std::size_t captionBytes) { return 3.25 * static_cast<double>(captionBytes); }
double ListBytes(std::size_t itemBytes, std::size_t items) { return static_cast<double>(itemBytes + 2 * items); }
double KeptFileBytes(std::size_t fileBytes, std::size_t items) { return static_cast<double>(fileBytes + 4 * items); }

// The growth allowed: what the added items take, a quarter more for the blocks and buffers
// that grow in steps (a string doubles, a list's block fills 64 KB at a time), and 2 MB for
// the allocator's own pages. A leak of a file's worth of bytes a press, or of the reader's
// buffer, goes over it.
double Allowed(double needed) { return 1.25 * needed + (2 << 20); }

class RepeatedPresses : public WindowPresses {
protected:
    // Presses `button` once to settle caches, then a hundred times more, and checks the growth.
    void PressAHundredTimes(const char* what, TButton* button, std::function<double()> neededForAll,
        const Boxes& eachShows)
    {
        SCOPED_TRACE(what);
        ASSERT_EQ(Press(button), eachShows);
        const long before = ResidentBytes();
        for (int press = 0; press < Presses; ++press)
            ASSERT_EQ(Press(button), eachShows) << "press " << press;
        const long growth = ResidentBytes() - before;
        const double needed = neededForAll();
        std::printf("[  figure  ] %d presses of %s: resident memory %+.2f MB, the added items take %.2f MB\n", Presses,
            what, growth / 1048576.0, needed / 1048576.0);
        if (ResidentMemoryCounts) {
            EXPECT_LE(growth, Allowed(needed));
        }
    }
};

TEST_F(RepeatedPresses, MemoryGrowsOnlyByWhatTheAddedItemsTake)
{
    const std::string file = MidSizedFile();
    const std::size_t lines = 10'000;
    const std::size_t lineBytes = file.size() - 2 * lines;
    folder_.Write("alphabet.txt", file);
    folder_.Write("term.txt", file);

    const auto nothingAdded = [] { return 0.0; };
    const auto addedToLabel = [&] { return LabelBytes(Presses * lineBytes); };
    const auto addedToList = [&] { return ListBytes(Presses * lineBytes, Presses * lines); };
    const auto keptInList = [&] { return KeptFileBytes(Presses * file.size(), Presses * lines); };

    // The alphabet sort first, while Label1 holds the file once: it replaces Label2 each time.
    ASSERT_EQ(Press(Form1->Button1), Boxes{});
    PressAHundredTimes("sort alphabet", Form1->Button6, nothingAdded, Boxes{});
    EXPECT_EQ(Form1->Label2->Caption().size(), lineBytes);

    PressAHundredTimes("read alphabet", Form1->Button1, addedToLabel, Boxes{});
    EXPECT_EQ(Form1->Label1->Caption().size(), (Presses + 2) * lineBytes);

    PressAHundredTimes("read terms", Form1->Button2, addedToList, Boxes{});
    PressAHundredTimes("sort terms", Form1->Button3, keptInList, Boxes{});
    for (TListBox* list : {Form1->ListBox1, Form1->ListBox2})
        EXPECT_EQ(list->Items->Count(), static_cast<int>((Presses + 1) * lines));
    ExpectRowsShown();

    // And failing: nothing is added, so nothing may stay behind.
    std::filesystem::remove(folder_.Path() / "alphabet.txt");
    std::filesystem::remove(folder_.Path() / "term.txt");
    const Held held = NowHeld();
    const Boxes notFound = {BoxText("File not found")};
    PressAHundredTimes("read alphabet, file missing", Form1->Button1, nothingAdded, notFound);
    PressAHundredTimes("read terms, file missing", Form1->Button2, nothingAdded, notFound);
    PressAHundredTimes("sort terms, file missing", Form1->Button3, nothingAdded,
        {BoxText("Cannot open file \"" + (folder_.Path() / "term.txt").string() + "\". No such file or directory")});
    EXPECT_TRUE(NowHeld() == held);
}

} // namespace
