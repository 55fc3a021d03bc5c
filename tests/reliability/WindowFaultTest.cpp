// Every fault a user's folder can put in place of an input file, pressed through the real
// window's buttons: the box says what went wrong, the controls keep what they held, and the
// next press with a good file works.
#include "WindowPresses.h"
#include "tests/support/WriterLock.h"

#include "codepage/LocaleText.h"
#include "strings/SystemErrorText.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Root reads whatever the permissions say, so a file without read permission is tried as
// an unprivileged user, for the length of one press.
class AsNobody {
public:
    AsNobody()
    {
        if (geteuid() != 0)
            return;
        dropped_ = setegid(65534) == 0 && seteuid(65534) == 0;
        EXPECT_TRUE(dropped_) << "could not take on another user";
    }
    ~AsNobody()
    {
        if (geteuid() != 0 && dropped_) {
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    bool dropped_ = false;
};

struct Fault {
    const char* Name;
    // Puts the fault in place of `file`; what it returns must live while the fault lasts.
    std::function<std::shared_ptr<void>(const fs::path& file)> Make;
    const char* ReaderMessage; // of the line-by-line reader (Button1, Button2)
    int LoadErrno;             // whose system text the whole-file load quotes (Button3)
    bool AsOtherUser = false;
};

std::shared_ptr<void> Nothing() { return nullptr; }

std::shared_ptr<void> Locked(const fs::path& file, WriterLock::Kind kind)
{
    std::ofstream(file) << "locked\n";
    auto lock = std::make_shared<WriterLock>(file.string(), kind);
    EXPECT_TRUE(lock->Locked());
    return lock;
}

const Fault Faults[] = {
    {"missing", [](const fs::path&) { return Nothing(); }, "File not found", ENOENT},
    {"a folder",
        [](const fs::path& f) {
            fs::create_directory(f);
            return Nothing();
        },
        "File access denied", EISDIR},
    {"a pipe",
        [](const fs::path& f) {
            EXPECT_EQ(mkfifo(f.c_str(), 0600), 0);
            return Nothing();
        },
        "File access denied", EACCES},
    {"a link to /dev/zero",
        [](const fs::path& f) {
            fs::create_symlink("/dev/zero", f);
            return Nothing();
        },
        "File access denied", EACCES},
    {"a dangling link",
        [](const fs::path& f) {
            fs::create_symlink(f.parent_path() / "gone", f);
            return Nothing();
        },
        "File not found", ENOENT},
    {"a link to itself",
        [](const fs::path& f) {
            fs::create_symlink(f.filename(), f);
            return Nothing();
        },
        "Invalid filename", ELOOP},
    {"no read permission",
        [](const fs::path& f) {
            std::ofstream(f) << "secret\n";
            fs::permissions(f, fs::perms::none);
            // The folder itself stays open to others: it is the file that is refused.
            fs::permissions(f.parent_path(), fs::perms::owner_all | fs::perms::others_exec);
            return Nothing();
        },
        "File access denied", EACCES, true},
    {"write-locked (POSIX lock)", [](const fs::path& f) { return Locked(f, WriterLock::Kind::Posix); }, "I/O error 32",
        EBUSY},
    {"write-locked (flock)", [](const fs::path& f) { return Locked(f, WriterLock::Kind::Flock); }, "I/O error 32",
        EBUSY},
    // A regular file that cannot be read: this process's memory from address 0.
    {"a file whose read fails",
        [](const fs::path& f) {
            fs::create_symlink("/proc/self/mem", f);
            return Nothing();
        },
        "I/O error 5", EIO},
};

// One of the window's buttons, as a member of the form.
using Form1Button = TButton* TForm1::*;

struct Reader {
    const char* Name;
    Form1Button Button;
    const char* File;
    bool WholeFileLoad;
    // What the controls hold after a press on "zy", "x" that followed `before`.
    std::function<Held(Held before)> AfterGoodFile;
};

const Reader Readers[] = {
    {"read alphabet", &TForm1::Button1, "alphabet.txt", false,
        [](Held held) {
            held.Label1 += "zyx";
            return held;
        }},
    {"read terms", &TForm1::Button2, "term.txt", false,
        [](Held held) {
            held.ListBox1.insert(held.ListBox1.end(), {"zy", "x"});
            return held;
        }},
    {"sort terms", &TForm1::Button3, "term.txt", true,
        [](Held held) {
            held.ListBox2.insert(held.ListBox2.end(), {"x", "zy"});
            return held;
        }},
};

using WindowFaults = WindowPresses;

TEST_F(WindowFaults, EachFaultInPlaceOfTheFileIsShownLeavesTheControlsAndTheNextPressWorks)
{
    Form1->Label1->SetCaption("kept");
    Form1->Label2->SetCaption("ekpt");
    Form1->ListBox1->Items->Add("one");
    Form1->ListBox2->Items->Add("two");
    ProcessPostedEvents();

    for (const Reader& reader : Readers) {
        for (const Fault& fault : Faults) {
            SCOPED_TRACE(std::string(reader.Name) + ", " + fault.Name);
            const fs::path file = folder_.Path() / reader.File;
            const Held before = NowHeld();
            const std::string expected = reader.WholeFileLoad
                ? "Cannot open file \"" + file.string() + "\". " + SystemErrorText(fault.LoadErrno)
                : fault.ReaderMessage;
            {
                const auto undo = fault.Make(file);
                const HangWatch watch(60);
                std::unique_ptr<AsNobody> nobody = fault.AsOtherUser ? std::make_unique<AsNobody>() : nullptr;
                EXPECT_EQ(Press(Form1->*reader.Button),
                    Boxes{QString::fromStdU16String(LocaleTextToUnicode(expected + "."))});
            }
            EXPECT_EQ(NowHeld(), before);

            fs::permissions(folder_.Path(), fs::perms::owner_all);
            fs::remove_all(file);
            folder_.Write(reader.File, "zy\r\nx\r\n");
            EXPECT_EQ(Press(Form1->*reader.Button), Boxes{});
            EXPECT_EQ(NowHeld(), reader.AfterGoodFile(before));
            fs::remove(file);
        }
    }
    ExpectRowsShown();
}

} // namespace
