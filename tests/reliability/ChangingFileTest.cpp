// The files changing between presses, through the real window: every press shows what its
// file holds at that moment, whatever an earlier press saw, and the alphabet sort never
// looks at the file at all.
#include "tests/support/ReferenceLineRules.h"
#include "WindowPresses.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Four terms in lower case with no common prefix but one: their byte order is their order
// in every locale.
const std::string First = "delta\r\nalpha\r\ncharlie\r\nbravo\r\n";

void Overwrite(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << bytes; // same file, same inode
}

struct Change {
    const char* Name;
    std::function<void(const fs::path& file)> Apply;
};

const Change Changes[] = {
    {"deleted", [](const fs::path& f) { fs::remove(f); }},
    {"replaced by another file",
        [](const fs::path& f) {
            std::ofstream(f.string() + ".new", std::ios::binary) << "zulu\nyankee\n";
            fs::rename(f.string() + ".new", f);
        }},
    {"rewritten with the same size and time",
        [](const fs::path& f) {
            const auto time = fs::last_write_time(f);
            Overwrite(f, "hotel\r\nindia\r\njuliett\r\nkilos\r\n");
            fs::last_write_time(f, time);
        }},
    {"truncated inside a line", [](const fs::path& f) { fs::resize_file(f, 10); }},
    {"truncated between CR and LF", [](const fs::path& f) { fs::resize_file(f, 6); }},
    {"truncated to nothing", [](const fs::path& f) { fs::resize_file(f, 0); }},
    {"grown", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << "echo\r\nfoxtrot"; }},
};

std::optional<std::string> Holds(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ChangingFiles : public WindowPresses {
protected:
    // Presses a reading button and checks that the controls took what the file holds now.
    void PressReader(TButton* button)
    {
        const bool alphabet = button == Form1->Button1;
        const fs::path file = folder_.Path() / (alphabet ? "alphabet.txt" : "term.txt");
        const std::optional<std::string> bytes = Holds(file);
        Boxes boxes;
        if (!bytes) {
            boxes = {button == Form1->Button3
                    ? BoxText("Cannot open file \"" + file.string() + "\". No such file or directory")
                    : BoxText("File not found")};
        } else if (button == Form1->Button1) {
            for (const std::string& line : ReferenceTextFileLines(*bytes))
                expected_.Label1 += line;
        } else if (button == Form1->Button2) {
            for (const std::string& line : ReferenceTextFileLines(*bytes))
                expected_.ListBox1.push_back(line);
        } else {
            Items items = ReferenceWholeFileItems(*bytes);
            std::sort(items.begin(), items.end());
            expected_.ListBox2.insert(expected_.ListBox2.end(), items.begin(), items.end());
        }
        EXPECT_EQ(Press(button), boxes) << button->text().toStdString();
        EXPECT_EQ(NowHeld(), expected_) << button->text().toStdString();
    }

    Held expected_;
};

TEST_F(ChangingFiles, EachPressShowsWhatTheFileHoldsAtTheMomentOfThePress)
{
    for (const Change& change : Changes) {
        SCOPED_TRACE(change.Name);
        for (const char* name : {"alphabet.txt", "term.txt"})
            folder_.Write(name, First);
        PressReader(Form1->Button1);
        PressReader(Form1->Button2);
        PressReader(Form1->Button3);

        for (const char* name : {"alphabet.txt", "term.txt"})
            change.Apply(folder_.Path() / name);

        // Between the read and the sort: the alphabet sort takes Label1, never the file.
        EXPECT_EQ(Press(Form1->Button6), Boxes{});
        expected_.Label2 = expected_.Label1;
        std::sort(expected_.Label2.begin(), expected_.Label2.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
        EXPECT_EQ(NowHeld(), expected_);
        // And the second press of each reading button.
        PressReader(Form1->Button3);
        PressReader(Form1->Button1);
        PressReader(Form1->Button2);
    }
    ExpectRowsShown();
}

} // namespace
