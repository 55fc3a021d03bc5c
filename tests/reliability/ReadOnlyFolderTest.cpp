// The program never writes a file: every button pressed with the working folder read only
// leaves the folder as it was, every entry with its bytes, its times and its mode. Root may
// write into a read-only folder, so it is the comparison that tells.
#include "WindowPresses.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <tuple>

namespace {

namespace fs = std::filesystem;

struct Entry {
    struct stat info = {};
    std::string bytes; // of a regular file

    bool operator==(const Entry& other) const
    {
        auto key = [](const Entry& e) {
            const struct stat& s = e.info;
            // Not the access time: reading a file may set it.
            return std::tie(s.st_ino, s.st_mode, s.st_nlink, s.st_size, s.st_mtim.tv_sec, s.st_mtim.tv_nsec,
                s.st_ctim.tv_sec, s.st_ctim.tv_nsec, e.bytes);
        };
        return key(*this) == key(other);
    }
};

// The folder itself (as "."), and everything in it.
std::map<std::string, Entry> Snapshot(const fs::path& folder)
{
    std::map<std::string, Entry> entries;
    auto add = [&](const fs::path& path, const std::string& name) {
        Entry entry;
        EXPECT_EQ(lstat(path.c_str(), &entry.info), 0) << name;
        if (S_ISREG(entry.info.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            entry.bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        entries[name] = entry;
    };
    add(folder, ".");
    for (const auto& item : fs::recursive_directory_iterator(folder))
        add(item.path(), fs::relative(item.path(), folder).string());
    return entries;
}

using ReadOnlyFolder = WindowPresses;

TEST_F(ReadOnlyFolder, EveryButtonLeavesTheWorkingFolderAsItWas)
{
    folder_.Write("alphabet.txt", "cba\r\nfed\r\n");
    folder_.Write("term.txt", "beta\r\nAlpha\r\n");
    for (const char* name : {"alphabet.txt", "term.txt"})
        fs::permissions(folder_.Path() / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = Snapshot(folder_.Path());

    for (int round = 0; round < 2; ++round)
        for (TButton* button : {Form1->Button1, Form1->Button6, Form1->Button2, Form1->Button3})
            EXPECT_EQ(Press(button), Boxes{}) << button->text().toStdString();

    EXPECT_EQ(Form1->Label2->Caption(), "aabbccddeeff") << "the files were read";
    EXPECT_EQ(Form1->ListBox2->Items->Count(), 4);
    const auto after = Snapshot(folder_.Path());
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, entry] : before) {
        const auto now = after.find(name);
        ASSERT_NE(now, after.end()) << name << " is gone";
        EXPECT_TRUE(now->second == entry) << name << " has changed";
    }
    for (const auto& [name, entry] : after)
        EXPECT_TRUE(before.count(name)) << name << " is new";
}

} // namespace
