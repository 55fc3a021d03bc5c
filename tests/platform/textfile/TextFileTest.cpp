// The text-file reader: its line rules, wherever the bytes fall, and its error codes.
#include "errors/Exceptions.h"
#include "textfile/TextFile.h"

#include "tests/support/JoinedLines.h"
#include "tests/support/AppendingWriter.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuietChild.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriterLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Read into a string, or into a line that views the reader's buffer where it can.
template <class Line = AnsiString>
Lines ReadAllLines(const std::string& drivePath, std::size_t bufferSize = TextFile::DefaultBufferSize)
{
    TextFile file(bufferSize);
    AssignFile(file, drivePath);
    Reset(file);
    Lines lines;
    Line line;
    while (!Eof(file)) {
        ReadLn(file, line);
        lines.emplace_back(std::string_view(line));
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

// Every byte below a space but the three the line rules look at: tabs and the like that lie
// near the line ends in the bytes the reader scans.
const std::string OtherControls = [] {
    std::string bytes;
    for (char c = 0; c < ' '; ++c)
        if (c != '\n' && c != '\r' && c != '\x1a')
            bytes += c;
    return bytes;
}();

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
    {"other control bytes pass unchanged", OtherControls + "\n\t\n" + OtherControls + OtherControls + "x",
        {OtherControls, "\t", OtherControls + OtherControls + "x"}},
    {"line of a megabyte", std::string(1 << 20, 'q') + "\nr", {std::string(1 << 20, 'q'), "r"}},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, GiveTheExpectedLines)
{
    TempFolder folder;
    folder.Write("alphabet.txt", GetParam().bytes);
    EXPECT_EQ(ReadAllLines("C:\\alphabet.txt"), GetParam().lines);
    EXPECT_EQ(ReadAllLines<TextLine>("C:\\alphabet.txt"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRules, ::testing::ValuesIn(LineCases),
    [](const auto& info) { return CaseName(info.param.name); });

// The same bytes read the same wherever the reader's buffer happens to split them.
TEST(LineRulesAcrossBuffers, EveryCaseReadsTheSameWithEveryBufferSplit)
{
    for (const auto& c : LineCases) {
        if (c.bytes.size() > 100)
            continue;
        TempFolder folder;
        folder.Write("alphabet.txt", c.bytes);
        for (std::size_t bufferSize = 1; bufferSize <= c.bytes.size() + 1; ++bufferSize) {
            EXPECT_EQ(ReadAllLines("C:\\alphabet.txt", bufferSize), c.lines) << c.name << ", buffer of " << bufferSize;
            EXPECT_EQ(ReadAllLines<TextLine>("C:\\alphabet.txt", bufferSize), c.lines)
                << c.name << ", buffer of " << bufferSize << ", as views";
        }
    }
}

// A line handed out as a view of the reader's buffer stays what was read whatever the reader
// does next: another line takes the buffer, the buffer is refilled, the file is closed and
// opened again, the reader goes.
TEST(LineViews, StayWhatWasReadWhateverTheReaderDoesNext)
{
    TempFolder folder;
    folder.Write("alphabet.txt", "first\nsecond\nthird\nfourth\n");
    TextLine kept;
    {
        TextFile file(14); // "first\nsecond\n" lies whole in the first fill, "fourth\n" in the second
        AssignFile(file, "C:\\alphabet.txt");
        Reset(file);
        TextLine other;
        ReadLn(file, kept);
        ReadLn(file, other);
        EXPECT_EQ(kept.View(), "first");
        EXPECT_EQ(other.View(), "second");
        ReadLn(file, other); // across the refill
        EXPECT_EQ(kept.View(), "first");
        EXPECT_EQ(other.View(), "third");
        ReadLn(file, kept);
        EXPECT_EQ(other.View(), "third");
        CloseFile(file);
        Reset(file);
        EXPECT_FALSE(Eof(file)); // refilled from the start
        EXPECT_EQ(kept.View(), "fourth");
        ReadLn(file, other);
        ReadLn(file, kept);
        EXPECT_EQ(kept.View(), "second");
    }
    EXPECT_EQ(kept.View(), "second");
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

// What a folder can hold in place of the file, and the message of the open.
struct OpenFault {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> make;
    const char* drivePath;
    const char* message;
};

const OpenFault OpenFaultCases[] = {
    {"missing file", [](const auto&) {}, "C:\\alphabet.txt", "File not found"},
    {"folder in place", [](const auto& f) { std::filesystem::create_directory(f / "alphabet.txt"); },
        "C:\\alphabet.txt", "File access denied"},
    // Refused before it is opened, so the open does not wait for a writer.
    {"pipe in place", [](const auto& f) { ASSERT_EQ(mkfifo((f / "alphabet.txt").c_str(), 0600), 0); },
        "C:\\alphabet.txt", "File access denied"},
    {"device behind a link", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f / "alphabet.txt"); },
        "C:\\alphabet.txt", "File access denied"},
    {"dangling link", [](const auto& f) { std::filesystem::create_symlink(f / "gone.txt", f / "alphabet.txt"); },
        "C:\\alphabet.txt", "File not found"},
    {"path through a file", [](const auto& f) { std::ofstream(f / "dir") << "a file, not a folder"; },
        "C:\\dir\\alphabet.txt", "Invalid filename"},
};

void PrintTo(const OpenFault& c, std::ostream* out) { *out << c.name; }

class OpenFaults : public ::testing::TestWithParam<OpenFault> {};

TEST_P(OpenFaults, ResetRaisesTheirMessage)
{
    TempFolder folder;
    GetParam().make(folder.Path());
    EXPECT_EQ(MessageOfReset(GetParam().drivePath), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFaults, ::testing::ValuesIn(OpenFaultCases),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(TextFileErrors, NoReadPermissionIsAccessDenied)
{
    TempFolder folder;
    std::filesystem::permissions(folder.Path(),
        std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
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
        {{2}, "File not found"}, {{3}, "Invalid filename"}, {{4}, "Too many open files"}, {{5}, "File access denied"},
        {{100}, "Read beyond end of file"}, {{101}, "Disk full"}, {{106}, "Invalid numeric input"},
        {{32}, "I/O error 32"}, {{103}, "I/O error 103"},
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

// The file changes after the reader has opened it and read its first line. A one-byte buffer,
// so that every later byte is fetched after the change.
struct ChangeWhileOpen {
    const char* name;
    std::string bytes;
    std::function<void(const std::filesystem::path& file)> change;
    Lines lines;
};

void Append(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

const ChangeWhileOpen ChangeWhileOpenCases[] = {
    {"grown", "ab\ncd\n", [](const auto& f) { Append(f, "ef\ngh\n"); }, {"ab", "cd"}},
    // The last line stays as it was: what was appended does not join it.
    {"grown after a last line without line end", "ab\ncd", [](const auto& f) { Append(f, "ef\n"); }, {"ab", "cd"}},
    {"shrunk inside a line", "ab\ncdef\ngh\n", [](const auto& f) { std::filesystem::resize_file(f, 5); }, {"ab", "cd"}},
    {"shrunk to its first line", "ab\ncd\n", [](const auto& f) { std::filesystem::resize_file(f, 3); }, {"ab"}},
    {"shrunk then grown past its size", "ab\ncd\n",
        [](const auto& f) {
            std::filesystem::resize_file(f, 3);
            Append(f, "xyz\nw\n");
        },
        {"ab", "xyz"}},
    {"truncated to nothing", "ab\ncd\n", [](const auto& f) { std::filesystem::resize_file(f, 0); }, {"ab"}},
    {"replaced by another file", "ab\ncd\n",
        [](const auto& f) {
            std::ofstream(f.string() + ".new", std::ios::binary) << "zz\nyy\nxx\n";
            std::filesystem::rename(f.string() + ".new", f);
        },
        {"ab", "cd"}},
};

void PrintTo(const ChangeWhileOpen& c, std::ostream* out) { *out << c.name; }

class ChangesWhileOpen : public ::testing::TestWithParam<ChangeWhileOpen> {};

TEST_P(ChangesWhileOpen, TheReaderStopsAtTheSizeAtOpeningOrWhereTheFileNowEnds)
{
    TempFolder folder;
    const auto file = folder.Write("alphabet.txt", GetParam().bytes);
    TextFile reader(1);
    AssignFile(reader, "C:\\alphabet.txt");
    Reset(reader);
    Lines lines;
    AnsiString line;
    ASSERT_FALSE(Eof(reader));
    ReadLn(reader, line);
    lines.push_back(line);
    GetParam().change(file);
    while (!Eof(reader)) {
        ReadLn(reader, line);
        lines.push_back(line);
    }
    CloseFile(reader);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesWhileOpen, ::testing::ValuesIn(ChangeWhileOpenCases),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(GrowingFile, ARealWriterAppendingMeanwhileAddsNothingToWhatThePressSees)
{
    TempFolder folder;
    std::string start;
    for (int i = 0; i < 20000; ++i)
        start += "start " + std::to_string(i) + "\n";
    const auto file = folder.Write("term.txt", start);

    AppendingWriter writer(file.string());
    ASSERT_TRUE(writer.WaitForWritten(1)) << "the writer did not start";
    const auto before = std::filesystem::file_size(file);
    TextFile reader;
    AssignFile(reader, "C:\\term.txt");
    Reset(reader);
    const auto atOpen = std::filesystem::file_size(file);
    Lines lines;
    AnsiString line;
    ReadLn(reader, line);
    lines.push_back(line);
    // A megabyte more while the file is open and being read.
    ASSERT_TRUE(writer.WaitForWritten(atOpen - start.size() + (1u << 20))) << "the writer stopped early";
    while (!Eof(reader)) {
        ReadLn(reader, line);
        lines.push_back(line);
    }
    CloseFile(reader);
    writer.Stop();

    // What the file held at some moment of the open: whole lines, and a last one that may have
    // been cut where the writer had got to.
    const std::string held = QuietChild::BytesOf(file.string());
    std::string text = JoinedLines(lines);
    if (held.compare(0, text.size(), text) != 0)
        text.pop_back(); // the last line ended where the file did, not at a line end
    EXPECT_EQ(held.compare(0, text.size(), text), 0) << "not what the file began with";
    EXPECT_GE(text.size() + 1, before);
    EXPECT_LE(text.size(), atOpen) << "read on past the size at opening";
    EXPECT_GT(held.size(), atOpen + (1u << 20));
}

// A procfs file reports size 0 whatever it holds; it is read to its end, in whatever steps.
TEST(PseudoFile, AProcfsFileIsReadToItsEnd)
{
    const QuietChild child;
    const std::string bytes = QuietChild::BytesOf(child.MapsPath());
    ASSERT_GT(bytes.size(), 4096u) << "a file of more than a page";
    ASSERT_EQ(std::filesystem::file_size(child.MapsPath()), 0u);
    TempFolder folder;
    std::filesystem::create_symlink(child.MapsPath(), folder.Path() / "alphabet.txt");
    for (std::size_t bufferSize : {std::size_t{128}, TextFile::DefaultBufferSize}) {
        const Lines lines = ReadAllLines("C:\\alphabet.txt", bufferSize);
        EXPECT_EQ(JoinedLines(lines), bytes) << "buffer of " << bufferSize;
    }
}

} // namespace
