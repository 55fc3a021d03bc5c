// The text-file reader: its line rules, wherever the bytes fall, and its error codes.
#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include "TempFolder.h"
#include "WriterLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines ReadAllLines(const std::string& drivePath, std::size_t bufferSize = TextFile::DefaultBufferSize)
{
    TextFile file(bufferSize);
    AssignFile(file, drivePath);
    Reset(file);
    Lines lines;
    AnsiString line;
    while (!Eof(file)) {
        ReadLn(file, line);
        lines.push_back(line);
    }
    CloseFile(file);
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

const std::string Z(1, '\x1a');

const std::vector<LineCase> LineCases = {
    {"empty file", "", {}},
    {"lf ends a line", "ab\ncd\n", {"ab", "cd"}},
    {"cr lf ends a line", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"last line needs no line end", "ab\ncd", {"ab", "cd"}},
    {"no empty line after a final line end", "ab\n", {"ab"}},
    {"empty lines inside", "a\n\n\nb", {"a", "", "", "b"}},
    {"only a line end", "\n", {""}},
    {"lone cr is dropped", "ab\nc\rd\n", {"ab", "cd"}},
    {"cr cr lf", "a\r\r\nb", {"a", "b"}},
    {"lone cr at the end", "abc\r\n\r", {"abc", ""}},
    {"lf then cr", "a\n\rb", {"a", "b"}},
    {"byte 0 and 255 pass unchanged", std::string("a\0b\xff\n", 5), {std::string("a\0b\xff", 4)}},
    {"ctrl-z where a line begins ends the input", "ab\n" + Z + "cd\n", {"ab"}},
    {"file of only ctrl-z", Z, {}},
    {"ctrl-z inside a line skips the rest of it", "x" + Z + "y\nz\n", {"x", "z"}},
    {"ctrl-z inside a line before cr lf", "x" + Z + "y\r\nz", {"x", "z"}},
    {"a further ctrl-z while skipping ends the input", "x" + Z + "y" + Z + "w\nz\n", {"x"}},
    {"ctrl-z as the last byte", "ab\ncd" + Z, {"ab", "cd"}},
    {"ctrl-z after a final line end", "ab\n" + Z, {"ab"}},
    {"ctrl-z right after a skipped line", "x" + Z + "\n" + Z + "y", {"x"}},
    {"line of a megabyte", std::string(1 << 20, 'q') + "\nr", {std::string(1 << 20, 'q'), "r"}},
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, GiveTheExpectedLines)
{
    TempFolder folder;
    folder.Write("alphabet.txt", GetParam().bytes);
    EXPECT_EQ(ReadAllLines("C:\\alphabet.txt"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRules, ::testing::ValuesIn(LineCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// The same bytes read the same wherever the reader's buffer happens to split them.
TEST(LineRulesAcrossBuffers, EveryCaseReadsTheSameWithEveryBufferSplit)
{
    for (const auto& c : LineCases) {
        if (c.bytes.size() > 100)
            continue;
        TempFolder folder;
        folder.Write("alphabet.txt", c.bytes);
        for (std::size_t bufferSize = 1; bufferSize <= c.bytes.size() + 1; ++bufferSize)
            EXPECT_EQ(ReadAllLines("C:\\alphabet.txt", bufferSize), c.lines) << c.name << ", buffer of " << bufferSize;
    }
}

std::string MessageOfReset(const std::string& drivePath)
{
    TextFile file;
    AssignFile(file, drivePath);
    try {
        Reset(file);
    } catch (const EInOutError& error) {
        return error.Message;
    }
    return "no error";
}

TEST(TextFileErrors, MissingFileIsFileNotFound)
{
    TempFolder folder;
    EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "File not found");
}

TEST(TextFileErrors, FolderInPlaceIsAccessDenied)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "alphabet.txt");
    EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "File access denied");
}

TEST(TextFileErrors, PipeInPlaceIsRefusedAtOnce)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder.Path() / "alphabet.txt").c_str(), 0600), 0);
    EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "File access denied");
}

TEST(TextFileErrors, DeviceBehindALinkIsRefused)
{
    TempFolder folder;
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "alphabet.txt");
    EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "File access denied");
}

TEST(TextFileErrors, DanglingLinkIsFileNotFound)
{
    TempFolder folder;
    std::filesystem::create_symlink(folder.Path() / "gone.txt", folder.Path() / "alphabet.txt");
    EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "File not found");
}

TEST(TextFileErrors, PathThroughAFileIsInvalidFilename)
{
    TempFolder folder;
    folder.Write("dir", "a file, not a folder");
    EXPECT_EQ(MessageOfReset("C:\\dir\\alphabet.txt"), "Invalid filename");
}

TEST(TextFileErrors, NoReadPermissionIsAccessDenied)
{
    TempFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    const auto file = folder.Write("alphabet.txt", "abc\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    if (geteuid() != 0) {
        EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "File access denied");
        return;
    }
    // Root reads whatever the permissions say: try as an unprivileged user instead.
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        _exit(MessageOfReset("C:\\alphabet.txt") == "File access denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another message, 2: could not drop privileges";
}

TEST(TextFileErrors, WriteLockedFileIsIoError32)
{
    for (auto kind : {WriterLock::Kind::Posix, WriterLock::Kind::Flock}) {
        TempFolder folder;
        const auto file = folder.Write("alphabet.txt", "abc\n");
        WriterLock lock(file.string(), kind);
        ASSERT_TRUE(lock.Locked());
        EXPECT_EQ(MessageOfReset("C:\\alphabet.txt"), "I/O error 32");
    }
}

TEST(TextFileErrors, ReaderOpenDoesNotKeepOthersFromReading)
{
    TempFolder folder;
    folder.Write("alphabet.txt", "abc\n");
    TextFile first, second;
    AssignFile(first, "C:\\alphabet.txt");
    AssignFile(second, "C:\\alphabet.txt");
    Reset(first);
    EXPECT_NO_THROW(Reset(second));
}

struct MessageCase {
    InOutCode code;
    const char* message;
};

TEST(TextFileErrors, MessagesOfTheCodes)
{
    const MessageCase cases[] = {
        {{2}, "File not found"},        {{3}, "Invalid filename"},     {{4}, "Too many open files"},
        {{5}, "File access denied"},    {{100}, "Read beyond end of file"}, {{101}, "Disk full"},
        {{106}, "Invalid numeric input"}, {{32}, "I/O error 32"},      {{103}, "I/O error 103"},
        {{5, true}, "I/O error 5"}, // EIO, a real read failure, is not a question of access
    };
    for (const auto& c : cases)
        EXPECT_EQ(InOutErrorMessage(c.code), c.message) << c.code.Value;
}

TEST(TextFileErrors, OsErrorsMapToTheirCodes)
{
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(ENOENT)), "File not found");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(ENAMETOOLONG)), "Invalid filename");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(ELOOP)), "Invalid filename");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(EMFILE)), "Too many open files");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(EPERM)), "File access denied");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(ENOSPC)), "Disk full");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(EIO)), "I/O error 5");
    EXPECT_EQ(InOutErrorMessage(InOutCodeOfErrno(EISDIR)), "I/O error 21");
}

TEST(TextFileErrors, ClosingAClosedFileFails)
{
    TextFile file;
    EXPECT_THROW(CloseFile(file), EInOutError);
}

} // namespace
