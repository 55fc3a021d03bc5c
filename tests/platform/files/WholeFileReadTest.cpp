// The whole-file read under the load: a file that changes after it was opened gives what it
// held then, or ends where it now ends; a procfs file, of size 0 to the system, is read whole.
#include "files/SharedReadFile.h"
#include "files/WholeFileRead.h"

#include "tests/support/CaseName.h"
#include "tests/support/QuietChild.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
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
        ASSERT_EQ(ReadWholeFileInParts(open, 1 << 20, bytes, parts), 0);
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

} // namespace
