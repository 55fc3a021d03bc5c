// The whole-file read under the load: a file that changes after it was opened gives what it
// held then, or ends where it now ends; a procfs file, of size 0 to the system, is read whole.
#include "files/SharedReadFile.h"
#include "files/WholeFileRead.h"
#include "system/WorkShares.h"

#include "tests/support/CaseName.h"
#include "tests/support/QuietChild.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Append(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

struct ChangeAfterOpen {
    const char* name;
    std::function<void(const fs::path& file)> change;
    std::string read;
};

const ChangeAfterOpen Changes[] = {
    {"none", [](const fs::path&) {}, "ab\ncd\n"},
    {"grown", [](const fs::path& f) { Append(f, "ef\n"); }, "ab\ncd\n"},
    {"shrunk", [](const fs::path& f) { fs::resize_file(f, 4); }, "ab\nc"},
    {"shrunk then grown past its size",
        [](const fs::path& f) {
            fs::resize_file(f, 1);
            Append(f, "xyzzy\n");
        },
        "axyzzy"},
    {"truncated to nothing", [](const fs::path& f) { fs::resize_file(f, 0); }, ""},
};

void PrintTo(const ChangeAfterOpen& c, std::ostream* out) { *out << c.name; }

class WholeFileRead : public ::testing::TestWithParam<ChangeAfterOpen> {};

TEST_P(WholeFileRead, GivesAtMostWhatTheFileHeldWhenOpened)
{
    TempFolder folder;
    // In turn, and in parts read side by side that meet inside lines.
    for (const unsigned parts : {1u, 4u}) {
        const auto file = folder.Write("term.txt", "ab\ncd\n");
        SharedReadFile open;
        ASSERT_EQ(open.Open("term.txt"), SharedReadFile::Failure::None);
        GetParam().change(file);
        ReadBuffer bytes;
        const ForcedShares forced(parts);
        ASSERT_EQ(ReadWholeFile(open, 1 << 20, bytes), 0);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.back(), '\0') << "the byte 0 after the bytes";
        EXPECT_EQ(std::string(bytes.data(), bytes.size() - 1), GetParam().read) << parts << " parts";
    }
}

TEST(WholeFileRead, AFileEmptyWhenOpenedReadsAsEmptyWhateverIsWrittenAfter)
{
    TempFolder folder;
    const auto file = folder.Write("term.txt", "");
    SharedReadFile open;
    ASSERT_EQ(open.Open("term.txt"), SharedReadFile::Failure::None);
    Append(file, "written\nafter\n");
    ReadBuffer bytes;
    ASSERT_EQ(ReadWholeFile(open, 1 << 20, bytes), 0);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), std::string(1, '\0'));
}

TEST(WholeFileReadInParts, ALargeFileReadsBackByteForByte)
{
    TempFolder folder;
    std::string held(5'000'037, '\0');
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = static_cast<char>((i * 7919) >> 3);
    folder.Write("term.txt", held);
    SharedReadFile open;
    ASSERT_EQ(open.Open("term.txt"), SharedReadFile::Failure::None);
    ReadBuffer bytes;
    ASSERT_EQ(ReadWholeFile(open, held.size(), bytes), 0);
    ASSERT_EQ(bytes.size(), held.size() + 1);
    EXPECT_TRUE(std::string_view(bytes.data(), held.size()) == held);
    EXPECT_EQ(bytes.back(), '\0');
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileRead, ::testing::ValuesIn(Changes),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(WholeFileReadOfUnknownSize, AProcfsFileIsReadWholeAndItsBoundStillHolds)
{
    const QuietChild child;
    const std::string held = QuietChild::BytesOf(child.MapsPath());
    ASSERT_GT(held.size(), 4096u) << "a file of more than a page";
    for (const std::size_t maxBytes : {held.size(), held.size() - 1}) {
        SharedReadFile open;
        ASSERT_EQ(open.Open(child.MapsPath()), SharedReadFile::Failure::None);
        ASSERT_EQ(open.Size(), 0u);
        ReadBuffer bytes;
        if (maxBytes < held.size()) {
            EXPECT_THROW(ReadWholeFile(open, maxBytes, bytes), std::bad_alloc) << "more than the bound";
            continue;
        }
        ASSERT_EQ(ReadWholeFile(open, maxBytes, bytes), 0);
        EXPECT_EQ(std::string(bytes.data(), bytes.size() - 1), held);
    }
}

TEST(WholeFileReadOfUnknownSize, ABoundBelowAPageHoldsForAFileOfLessThanAPage)
{
    // /proc/self/status holds over a hundred bytes and well under a page.
    SharedReadFile open;
    ASSERT_EQ(open.Open("/proc/self/status"), SharedReadFile::Failure::None);
    ASSERT_EQ(open.Size(), 0u);
    ReadBuffer bytes;
    EXPECT_THROW(ReadWholeFile(open, 100, bytes), std::bad_alloc);
}

// A file on a small ext2 file system whose device is cut short once the file is written: its
// start reads, and its end gives EIO as a failing disk does. Root only (a loop device); it is
// mounted in a mount namespace of this thread's own, so it is seen nowhere else, and its loop
// device goes with the mount.
class FileWithFailingEnd {
public:
    static constexpr std::size_t FileBytes = 8 << 20;

    explicit FileWithFailingEnd(const fs::path& folder)
    {
        if (geteuid() != 0) {
            reason_ = "a loop device needs root";
            return;
        }
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason_ = "no mount namespace of its own";
            return;
        }
        image_ = folder / "disk.img";
        const fs::path point = folder / "disk";
        fs::create_directory(point);
        fs::resize_file(Touch(image_), 16 << 20);
        if (!Run("mkfs.ext2 -q -F '" + image_.string() + "'")
            || !Run("mount -o loop '" + image_.string() + "' '" + point.string() + "'")) {
            reason_ = "no ext2 file system on a loop device could be made and mounted";
            return;
        }
        point_ = point;
        file_ = point / "term.txt";
        std::string bytes;
        while (bytes.size() < FileBytes)
            bytes += "term " + std::to_string(bytes.size()) + "\n";
        bytes.resize(FileBytes);
        std::ofstream(file_, std::ios::binary) << bytes;
        // Out of the cache, so that reads go to the device; then the device cut to 6 of its 16 MiB.
        const int fd = open(file_.c_str(), O_RDONLY);
        const bool dropped = fd >= 0 && fsync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
        if (fd >= 0)
            close(fd);
        std::string device;
        if (FILE* out = popen(("findmnt -n -o SOURCE '" + point.string() + "'").c_str(), "r")) {
            char line[256] = {};
            if (std::fgets(line, sizeof line, out) != nullptr)
                device = std::string(line).substr(0, std::string(line).find('\n'));
            pclose(out);
        }
        if (!dropped || device.empty()) {
            reason_ = "the file could not be put out of the cache, or its loop device not found";
            return;
        }
        fs::resize_file(image_, 6 << 20);
        if (!Run("losetup -c '" + device + "'"))
            reason_ = "the loop device's size could not be cut";
    }
    ~FileWithFailingEnd()
    {
        if (!point_.empty())
            umount2(point_.c_str(), MNT_DETACH);
    }
    FileWithFailingEnd(const FileWithFailingEnd&) = delete;
    FileWithFailingEnd& operator=(const FileWithFailingEnd&) = delete;

    const std::string& Reason() const { return reason_; }
    const fs::path& File() const { return file_; }

private:
    static fs::path Touch(const fs::path& file)
    {
        std::ofstream{file};
        return file;
    }
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

    fs::path image_, point_, file_;
    std::string reason_;
};

TEST(WholeFileReadInParts, AReadErrorInOnePartIsTheReadsErrorNotTheFilesEnd)
{
    TempFolder folder;
    const FileWithFailingEnd disk(folder.Path());
    if (!disk.Reason().empty())
        GTEST_SKIP() << "no file with a failing end can be had here: " << disk.Reason();
    SharedReadFile open;
    ASSERT_EQ(open.Open(disk.File().string()), SharedReadFile::Failure::None);
    ASSERT_EQ(open.Size(), FileWithFailingEnd::FileBytes);
    std::vector<char> some(4096);
    ASSERT_GT(open.ReadAt(some.data(), some.size(), 0), 0) << "the file's start reads";
    ASSERT_LT(open.ReadAt(some.data(), some.size(), FileWithFailingEnd::FileBytes - some.size()), 0);
    ASSERT_EQ(errno, EIO) << "the file's end fails";

    ReadBuffer bytes(3, 'x');
    const ForcedShares forced(2);
    EXPECT_EQ(ReadWholeFile(open, FileWithFailingEnd::FileBytes, bytes), EIO);
    EXPECT_TRUE(std::string(bytes.data(), bytes.size()) == "xxx")
        << "the buffer is left as it was, not " << bytes.size() << " bytes";
}

} // namespace
