// The built programs as a user meets them: started in an empty working folder on a private
// X server, their window appears with its caption, and the way they end gives the exit code.
#include "tests/support/TempFolder.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <ostream>
#include <string>

namespace {

const std::string MainCaption = "Сортировка строковых массивов";

TEST(Program, WindowAppearsWithItsCaptionAndItsCloseEndsTheProgramWithZero)
{
    XSession x;
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), x.Name());
    const XWindowId window = x.WaitForWindow(program, MainCaption, 60);
    ASSERT_NE(window, 0u) << "no window captioned " << MainCaption;

    x.RequestClose(window);
    EXPECT_EQ(WaitForExitCode(program, 60), 0);
}

struct EndSignal {
    const char* name;
    int signal;
};

void PrintTo(const EndSignal& end, std::ostream* out) { *out << end.name; }

// Log-off and shut-down send SIGTERM; a closing terminal or login session SIGHUP.
class ProgramEndSignal : public ::testing::TestWithParam<EndSignal> {};

TEST_P(ProgramEndSignal, EndsTheProgramWithZero)
{
    XSession x;
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), x.Name());
    ASSERT_NE(x.WaitForWindow(program, MainCaption, 60), 0u);

    kill(program, GetParam().signal);
    EXPECT_EQ(WaitForExitCode(program, 60), 0);
}

const EndSignal EndSignals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEndSignal, ::testing::ValuesIn(EndSignals),
    [](const auto& info) { return std::string(info.param.name); });

// Whether `pid` catches, or ignores, `signal`: from the masks its procfs status shows.
bool InMask(pid_t pid, const char* mask, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(mask, 0) == 0)
            return (std::stoull(line.substr(std::string(mask).size()), nullptr, 16) >> (signal - 1)) & 1;
    ADD_FAILURE() << "no " << mask << " in the status of " << pid;
    return false;
}

TEST(Program, StartedWithSigHupIgnoredItKeepsItIgnored)
{
    XSession x;
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), x.Name(), SIGHUP);
    const XWindowId window = x.WaitForWindow(program, MainCaption, 60);
    ASSERT_NE(window, 0u);

    EXPECT_TRUE(InMask(program, "SigIgn:", SIGHUP));
    EXPECT_FALSE(InMask(program, "SigCgt:", SIGHUP));
    EXPECT_TRUE(InMask(program, "SigCgt:", SIGTERM));
    kill(program, SIGHUP);
    // Still there to answer: the close box ends it as usual, with 0.
    x.RequestClose(window);
    EXPECT_EQ(WaitForExitCode(program, 60), 0);
}

TEST(Program, StartUpFailureShowsApplicationErrorAndEndsWithOne)
{
    XSession x;
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    const pid_t program = StartProgram(FAILING_START_EXE, folder.Path().string(), x.Name());
    const XWindowId box = x.WaitForWindow(program, "Application Error", 60);
    ASSERT_NE(box, 0u) << "no start-up error box";

    x.RequestClose(box);
    EXPECT_EQ(WaitForExitCode(program, 60), 1);
}

} // namespace
