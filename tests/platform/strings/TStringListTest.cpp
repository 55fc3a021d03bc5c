// The string list: the whole-file line rules, what a failed load leaves, and the sort.
#include "codepage/CodePage.h"
#include "collation/LocaleCollator.h"
#include "errors/Exceptions.h"
#include "strings/TStringList.h"

#include "tests/support/JoinedLines.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ItemsOf.h"
#include "tests/support/AppendingWriter.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuietChild.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

struct LineCase {
    std::string_view Bytes;
    Items Expected;
};

const LineCase LineCases[] = {
    {""sv, {}}, {"last"sv, {"last"}}, {"one\ntwo\n"sv, {"one", "two"}}, {"one\r\ntwo\r\n"sv, {"one", "two"}},
    {"a\rb\r\n"sv, {"a", "b"}},                                   // a lone CR ends an item
    {"a\n\rb"sv, {"a", "", "b"}},                                 // LF CR is two line ends
    {"a\r\r\nb"sv, {"a", "", "b"}}, {"abc\r\n\r"sv, {"abc", ""}}, // no empty item after the final line end
    {"one\n\ntwo"sv, {"one", "", "two"}}, {"\n"sv, {""}}, {"\r\n\r\n"sv, {"", ""}},
    {"x\x1Ay\r\nz"sv, {"x\x1Ay", "z"}},                                // Ctrl-Z stays in the item
    {"b\na\0c\nd\n"sv, {"b", "a"}},                                    // byte 0 ends the whole text
    {"\0abc"sv, {}}, {"\xC0\xFF\x80\t\x7F"sv, {"\xC0\xFF\x80\t\x7F"}}, // bytes unchanged
};

TEST(TStringList, LoadsItemsByTheWholeFileLineRules)
{
    TempFolder folder;
    for (const auto& [bytes, expected] : LineCases) {
        folder.Write("term.txt", bytes);
        TStringList list;
        list.LoadFromFile("C:\\term.txt");
        EXPECT_EQ(ItemsOf(list), expected) << testing::PrintToString(std::string(bytes));
    }
}

TEST(TStringList, LoadReplacesTheItemsHeld)
{
    TempFolder folder;
    folder.Write("term.txt", "new\n");
    TStringList list;
    list.Add("old");
    list.LoadFromFile("C:\\term.txt");
    EXPECT_EQ(ItemsOf(list), (Items{"new"}));
}

TEST(TStringList, AFailedLoadKeepsTheItemsHeld)
{
    TempFolder folder;
    TStringList list;
    list.Add("kept");
    EXPECT_THROW(list.LoadFromFile("C:\\term.txt"), EFOpenError);
    EXPECT_EQ(ItemsOf(list), (Items{"kept"}));
}

TEST(TStringList, AnAddedItemKeepsEveryByteBesideTheLoadedOnes)
{
    TempFolder folder;
    folder.Write("term.txt", "b\r\nc");
    const std::string odd("a\0\r\nz", 5); // bytes a loaded item never holds
    const CodePage page("windows-1252");
    LocaleCollator collator("en_US", page);
    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    list.Add(odd);
    list.Add("");
    EXPECT_EQ(ItemsOf(list), (Items{"b", "c", odd, ""}));
    list.Sort(collator);
    EXPECT_EQ(ItemsOf(list), (Items{"", odd, "b", "c"}));
}

TEST(TStringList, TheOpenErrorQuotesThePathAsItIs)
{
    TempFolder folder;
    const auto inner = folder.Path() / "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE9"; // "Папка" and a stray byte
    std::filesystem::create_directory(inner);
    std::filesystem::current_path(inner);
    TStringList list;
    try {
        list.LoadFromFile("C:\\term.txt");
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        const std::string path = std::filesystem::current_path().string() + "/term.txt";
        EXPECT_NE(path.find("\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE9/term.txt"), std::string::npos);
        EXPECT_EQ(error.Message, "Cannot open file \"" + path + "\". No such file or directory");
    }
}

TEST(TStringList, SortIsStableAndAddsAfterTheSortedItems)
{
    TempFolder folder;
    folder.Write("term.txt", "beta\nalpha\ngamma\nAlpha\n");
    const CodePage page("windows-1252");
    LocaleCollator collator("en_US", page);
    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    list.Sort(collator);
    EXPECT_EQ(ItemsOf(list), (Items{"alpha", "Alpha", "beta", "gamma"}));
    list.Add("ALPHA");
    EXPECT_EQ(ItemsOf(list), (Items{"alpha", "Alpha", "beta", "gamma", "ALPHA"}));
    list.Sort(collator); // equal items keep the order they have now
    EXPECT_EQ(ItemsOf(list), (Items{"alpha", "Alpha", "ALPHA", "beta", "gamma"}));
}

TEST(TStringList, SortsInTheLocaleTheEnvironmentNames)
{
    TempFolder folder;
    folder.Write("term.txt", "ihla\nchata\nhrad\n");
    {
        ScopedEnvironment env{{"LC_ALL", "cs_CZ.UTF-8"}}; // Czech: "ch" is a letter after "h"
        TStringList list;
        list.LoadFromFile("C:\\term.txt");
        list.Sort();
        EXPECT_EQ(ItemsOf(list), (Items{"hrad", "chata", "ihla"}));
    }
    {
        ScopedEnvironment env{{"LC_ALL", nullptr}, {"LC_COLLATE", nullptr}, {"LANG", "en_GB.UTF-8"}};
        TStringList list;
        list.LoadFromFile("C:\\term.txt");
        list.Sort();
        EXPECT_EQ(ItemsOf(list), (Items{"chata", "hrad", "ihla"}));
    }
}

// A folder's fate between the program's start and the press, and what the press then shows.
struct FolderFate {
    const char* name;
    std::function<void(const fs::path& folder)> apply;
    // From the folder's path at the start.
    std::function<std::string(const fs::path& folder)> shown;
};

std::string NotFoundIn(const fs::path& folder)
{
    return "Cannot open file \"" + (folder / "term.txt").string() + "\". No such file or directory\n";
}

const FolderFate FolderFates[] = {
    {"removed", [](const fs::path& f) { fs::remove(f); }, NotFoundIn},
    {"renamed",
        [](const fs::path& f) {
            std::ofstream(f / "term.txt") << "b\na\n";
            fs::rename(f, f.string() + "-renamed");
        },
        [](const fs::path&) { return std::string("b\na\n"); }},
    // The file is still looked for in the folder the program started in, whatever its name.
    {"renamed, and another made under its name",
        [](const fs::path& f) {
            std::ofstream(f / "term.txt") << "first\n";
            fs::rename(f, f.string() + "-renamed");
            fs::create_directory(f);
            std::ofstream(f / "term.txt") << "other\n";
        },
        [](const fs::path&) { return std::string("first\n"); }},
    {"renamed, with no file", [](const fs::path& f) { fs::rename(f, f.string() + "-renamed"); }, NotFoundIn},
};

void PrintTo(const FolderFate& fate, std::ostream* out) { *out << fate.name; }

// Starts the probe in `folder`, applies `fate`, then lets it load; returns what it printed.
// `beforeStart` runs in the probe's process, in the folder, just before the probe starts.
std::string LoadInAProgramStartedIn(
    const fs::path& folder, const FolderFate& fate, const std::function<void()>& beforeStart = [] {})
{
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0)
        return "no pipe";
    const pid_t probe = fork();
    if (probe == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        close(input[1]);
        close(output[0]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        beforeStart();
        execl(START_FOLDER_PROBE_EXE, START_FOLDER_PROBE_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    std::string shown;
    char buffer[256];
    const auto readOn = [&] {
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got > 0)
            shown.append(buffer, static_cast<std::size_t>(got));
        return got > 0;
    };
    while (shown.find('\n') == std::string::npos && readOn()) {}
    if (shown.substr(0, shown.find('\n') + 1) != "started\n")
        return "did not start: " + shown;
    shown.erase(0, 8);
    fate.apply(folder);
    [[maybe_unused]] const ssize_t sent = write(input[1], "\n", 1);
    close(input[1]);
    while (readOn()) {}
    close(output[0]);
    int status = 0;
    waitpid(probe, &status, 0);
    return shown;
}

class WorkingFolderChanged : public ::testing::TestWithParam<FolderFate> {};

TEST_P(WorkingFolderChanged, TheLoadOpensInTheStartFolderAndNamesItAsItWasAtTheStart)
{
    TempFolder outer;
    const fs::path folder = outer.Path() / "work";
    fs::create_directory(folder);
    EXPECT_EQ(LoadInAProgramStartedIn(folder, GetParam()), GetParam().shown(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkingFolderChanged, ::testing::ValuesIn(FolderFates),
    [](const auto& info) { return CaseName(info.param.name); });

// A folder removed before the program starts: its name is the shell's PWD, if that names it.
struct RemovedBeforeStart {
    const char* name;
    std::function<std::string(const fs::path& folder, const fs::path& other)> pwd; // empty: unset
    bool named;
};

const RemovedBeforeStart RemovedCases[] = {
    {"PWD names it", [](const fs::path& f, const fs::path&) { return f.string(); }, true},
    {"PWD names another folder", [](const fs::path&, const fs::path& o) { return o.string(); }, false},
    {"PWD is relative", [](const fs::path&, const fs::path&) { return std::string("work"); }, false},
    {"PWD unset", [](const fs::path&, const fs::path&) { return std::string(); }, false},
};

void PrintTo(const RemovedBeforeStart& c, std::ostream* out) { *out << c.name; }

class WorkingFolderRemovedBeforeStart : public ::testing::TestWithParam<RemovedBeforeStart> {};

TEST_P(WorkingFolderRemovedBeforeStart, TheFileIsNamedInItOnlyWhenPwdNamesIt)
{
    TempFolder outer;
    const fs::path folder = outer.Path() / "work";
    const fs::path other = outer.Path() / "other";
    fs::create_directory(folder);
    fs::create_directory(other);
    const std::string pwd = GetParam().pwd(folder, other);
    const FolderFate none{"none", [](const fs::path&) {}, NotFoundIn};
    const std::string shown = LoadInAProgramStartedIn(folder, none, [&] {
        rmdir(folder.c_str());
        if (pwd.empty())
            unsetenv("PWD");
        else
            setenv("PWD", pwd.c_str(), 1);
    });
    const std::string unnamed = "Cannot open file \"term.txt\". No such file or directory\n";
    EXPECT_EQ(shown, GetParam().named ? NotFoundIn(folder) : unnamed);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkingFolderRemovedBeforeStart, ::testing::ValuesIn(RemovedCases),
    [](const auto& info) { return CaseName(info.param.name); });

// Watches a file for the read lock that a load holds while it reads, without taking a lock
// itself, and notes the file's size once it has seen it: no less than the size the file had
// when the load opened it, which was before the lock was taken.
class LoadWatch {
public:
    explicit LoadWatch(const fs::path& file) : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC))
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                struct flock probe = {};
                probe.l_type = F_WRLCK;
                probe.l_whence = SEEK_SET;
                if (fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
                    struct stat info = {};
                    fstat(fd_, &info);
                    sizeSeen_ = info.st_size;
                    return;
                }
            }
        });
    }
    ~LoadWatch()
    {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    LoadWatch(const LoadWatch&) = delete;
    LoadWatch& operator=(const LoadWatch&) = delete;

    // The size seen while the load held its lock, or -1 when it was never seen.
    long SizeSeen() const { return sizeSeen_; }

private:
    int fd_;
    std::atomic<bool> stop_ = false;
    std::atomic<long> sizeSeen_ = -1;
    std::thread thread_;
};

TEST(TStringList, ARealWriterAppendingMeanwhileAddsNothingToTheLoad)
{
    TempFolder folder;
    std::string start;
    for (int i = 0; i < 2'000'000; ++i)
        start += "start " + std::to_string(i) + "\n";
    const auto file = folder.Write("term.txt", start);

    AppendingWriter writer(file.string());
    ASSERT_TRUE(writer.WaitForWritten(1)) << "the writer did not start";
    const auto before = fs::file_size(file);
    TStringList list;
    long seen = -1;
    {
        const LoadWatch watch(file);
        list.LoadFromFile("C:\\term.txt");
        seen = watch.SizeSeen();
    }
    writer.Stop();
    ASSERT_GE(seen, 0) << "the load was over before it could be watched";

    // What the file held at the open: whole lines, and a last one that may have been cut
    // where the writer had got to.
    const std::string held = QuietChild::BytesOf(file.string());
    std::string text = JoinedLines(ItemsOf(list));
    if (held.compare(0, text.size(), text) != 0)
        text.pop_back(); // the last item ended where the file did, not at a line end
    EXPECT_EQ(held.compare(0, text.size(), text), 0) << "not what the file began with";
    EXPECT_GE(text.size() + 1, before);
    EXPECT_LE(text.size(), static_cast<std::size_t>(seen)) << "read on past the size at opening";
}

TEST(TStringList, AProcfsFileIsLoadedToItsEnd)
{
    const QuietChild child;
    const std::string bytes = QuietChild::BytesOf(child.MapsPath());
    ASSERT_GT(bytes.size(), 4096u) << "a file of more than a page";
    TempFolder folder;
    fs::create_symlink(child.MapsPath(), folder.Path() / "term.txt");
    TStringList list;
    list.LoadFromFile("C:\\term.txt");
    EXPECT_EQ(JoinedLines(ItemsOf(list)), bytes);
}

} // namespace
