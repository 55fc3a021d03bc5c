// The command line as read: the first of --help and --version answers, and an ignored argument
// is named with its control characters escaped, so that it cannot act on the terminal.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine Read(std::vector<std::string> arguments)
{
    std::vector<const char*> argv{"stringsort"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, TheFirstOfHelpAndVersionAnswers)
{
    EXPECT_EQ(Read({"--help", "--version"}).Answer.rfind("Usage: stringsort", 0), 0u);
    EXPECT_EQ(Read({"--version", "--help"}).Answer.rfind("stringsort ", 0), 0u);
    EXPECT_EQ(Read({"--version", "--help"}).Answer.find("Usage"), std::string::npos);
}

struct EchoCase {
    const char* Name;
    std::string Argument;
    std::string Shown;
};

const EchoCase EchoCases[] = {
    {"Plain", "terms.txt", "terms.txt"},
    {"Utf8Kept", "термины.txt", "термины.txt"},
    {"EscapeSequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
    {"LineEnds", "one\ntwo\r", "one\\x0atwo\\x0d"},
    {"TabAndDelete", "a\tb\x7f", "a\\x09b\\x7f"},
    {"Backslash", "C:\\term.txt", "C:\\\\term.txt"},
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.Name; }

class IgnoredArgumentEcho : public testing::TestWithParam<EchoCase> {};

TEST_P(IgnoredArgumentEcho, ControlCharactersEscaped)
{
    const CommandLine command = Read({GetParam().Argument});
    EXPECT_TRUE(command.Answer.empty());
    ASSERT_EQ(command.Ignored.size(), 1u);
    EXPECT_EQ(command.Ignored[0], "stringsort: takes no arguments; ignoring \"" + GetParam().Shown + "\"");
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredArgumentEcho, testing::ValuesIn(EchoCases),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
