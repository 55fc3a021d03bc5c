// The built programs as a user meets them: started in an empty working folder on a private
// X server, their window appears with its caption, and the way they end gives the exit code.
#include "TempFolder.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <csignal>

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

TEST(Program, TerminationSignalAtLogOffEndsTheProgramWithZero)
{
    XSession x;
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), x.Name());
    ASSERT_NE(x.WaitForWindow(program, MainCaption, 60), 0u);

    kill(program, SIGTERM);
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
