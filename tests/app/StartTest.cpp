// The program's start as a user meets it from a shell: without a desktop it says so in one
// line and ends with 1; --help and --version answer without one; any other argument, the
// toolkit's options among them, is ignored aloud and the window opens just as without it.
#include "tests/support/TempFolder.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

const std::string MainCaption = "Сортировка строковых массивов";
const std::string NeedsDesktop = "stringsort needs a graphical desktop, but none could be reached: tried ";

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// No window system of any kind in reach, whatever the test's own environment has.
std::vector<std::pair<std::string, std::optional<std::string>>> NoDesktop()
{
    return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"WAYLAND_SOCKET", std::nullopt},
        {"XDG_SESSION_TYPE", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
}

struct Finished {
    int ExitCode;
    std::string Output;
    std::string Error;
};

Finished RunToEnd(const TempFolder& folder, std::vector<std::string> arguments,
    std::vector<std::pair<std::string, std::optional<std::string>>> environment)
{
    ProgramStart start{std::move(arguments), std::move(environment), (folder.Path() / "out").string(),
        (folder.Path() / "err").string()};
    const int code = WaitForExitCode(StartProgram(STRINGSORT_EXE, folder.Path().string(), start), 60);
    return {code, ReadWhole(folder.Path() / "out"), ReadWhole(folder.Path() / "err")};
}

// --- No desktop ----------------------------------------------------------------------------

struct NoDesktopCase {
    const char* Name;
    // Set on top of NoDesktop(); "<run>" stands for an empty runtime folder.
    std::vector<std::pair<std::string, std::string>> Set;
    std::string Tried;
};

const NoDesktopCase NoDesktopCases[] = {
    {"DisplayUnset", {}, "X11 (DISPLAY is not set)"},
    {"DisplayThatIsNotThere", {{"DISPLAY", ":4093"}}, "X11 display \":4093\""},
    {"X11ChosenDisplayUnset", {{"QT_QPA_PLATFORM", "xcb"}}, "X11 (DISPLAY is not set)"},
    {"WaylandChosenNoCompositor", {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "<run>"}},
        "Wayland display \"<run>/wayland-0\""},
    {"WaylandEglChosenNoCompositor", {{"QT_QPA_PLATFORM", "wayland-egl"}, {"XDG_RUNTIME_DIR", "<run>"}},
        "Wayland display \"<run>/wayland-0\""},
    {"WaylandChosenNoRuntimeFolder", {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", ""}},
        "Wayland display \"wayland-0\" (XDG_RUNTIME_DIR is not set)"},
    {"WaylandSessionThenX11NeitherThere",
        {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", "<run>"},
            {"DISPLAY", ":4093"}},
        "Wayland display \"<run>/wayland-7\" and X11 display \":4093\""},
    {"BothChosenNeitherThere", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"XDG_RUNTIME_DIR", "<run>"}},
        "Wayland display \"<run>/wayland-0\" and X11 (DISPLAY is not set)"},
};

// Named in test listings by its name, not its bytes.
void PrintTo(const NoDesktopCase& c, std::ostream* out) { *out << c.Name; }

class NoDesktopStart : public testing::TestWithParam<NoDesktopCase> {};

std::string WithRuntime(std::string text, const std::string& runtime)
{
    for (std::size_t at; (at = text.find("<run>")) != std::string::npos;)
        text.replace(at, 5, runtime);
    return text;
}

TEST_P(NoDesktopStart, OneLineNamingTheDisplayTriedAndExitCodeOne)
{
    TempFolder folder;
    const std::filesystem::path runtime = folder.Path() / "runtime";
    std::filesystem::create_directory(runtime);
    auto environment = NoDesktop();
    for (const auto& [name, value] : GetParam().Set)
        environment.emplace_back(name, WithRuntime(value, runtime.string()));

    const Finished run = RunToEnd(folder, {}, environment);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Error, NeedsDesktop + WithRuntime(GetParam().Tried, runtime.string()) + "\n");
    EXPECT_EQ(run.Output, "");
}

INSTANTIATE_TEST_SUITE_P(Table, NoDesktopStart, testing::ValuesIn(NoDesktopCases),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NoDesktopStart, AQtPlatformThatCannotStartEndsWithOneInsteadOfAnAbort)
{
    // A platform the program cannot check beforehand: Qt's own failure is turned into the line.
    TempFolder folder;
    auto environment = NoDesktop();
    environment.emplace_back("QT_QPA_PLATFORM", "no-such-platform");
    const Finished run = RunToEnd(folder, {}, environment);
    EXPECT_EQ(run.ExitCode, 1);
    const std::string last = NeedsDesktop + "Qt platform \"no-such-platform\"\n";
    ASSERT_GE(run.Error.size(), last.size());
    EXPECT_EQ(run.Error.substr(run.Error.size() - last.size()), last);
    EXPECT_EQ(run.Error.find("Reinstalling"), std::string::npos) << run.Error;
}

// Platforms that start, or would, but give the program no screen to show its window on: the
// same one line and 1, not an abort or a process with no window.
struct ScreenlessCase {
    const char* Name;
    std::string Platform; // "<run>" stands for an empty folder
};

const ScreenlessCase ScreenlessCases[] = {
    {"LinuxFramebufferThatIsNotThere", "linuxfb:fb=<run>/fb0"},
    {"EglFullScreenWithoutADevice", "eglfs"},
    {"VulkanDisplayOnly", "vkkhrdisplay"},
};

void PrintTo(const ScreenlessCase& c, std::ostream* out) { *out << c.Name; }

class ScreenlessPlatform : public testing::TestWithParam<ScreenlessCase> {};

TEST_P(ScreenlessPlatform, OneLineAndExitCodeOne)
{
    TempFolder folder;
    const std::string platform = WithRuntime(GetParam().Platform, folder.Path().string());
    auto environment = NoDesktop();
    environment.emplace_back("QT_QPA_PLATFORM", platform);
    environment.emplace_back("XDG_RUNTIME_DIR", std::nullopt);
    const Finished run = RunToEnd(folder, {}, environment);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Error, NeedsDesktop + "Qt platform \"" + platform.substr(0, platform.find(':')) + "\"\n");
    EXPECT_EQ(run.Output, "");
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenlessPlatform, testing::ValuesIn(ScreenlessCases),
    [](const auto& info) { return std::string(info.param.Name); });

// --- --help and --version --------------------------------------------------------------------

TEST(CommandLineAnswers, VersionIsTheProjectVersionWithoutADisplay)
{
    TempFolder folder;
    const Finished run = RunToEnd(folder, {"--version"}, NoDesktop());
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, "stringsort " STRINGSORT_PROJECT_VERSION "\n");
    EXPECT_EQ(run.Error, "");
}

TEST(CommandLineAnswers, HelpNamesTheFilesAndTheLocaleVariablesWithoutADisplay)
{
    TempFolder folder;
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"-x", "--help"}}) {
        const Finished run = RunToEnd(folder, arguments, NoDesktop());
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Output.rfind("Usage: stringsort [--help | --version]\n", 0), 0u) << run.Output;
        for (const char* named : {"alphabet.txt", "term.txt", "LC_ALL", "LC_CTYPE", "LC_COLLATE", "LANG", "--version"})
            EXPECT_NE(run.Output.find(named), std::string::npos) << named;
        EXPECT_EQ(run.Error, "");
    }
}

// --- Other arguments: ignored, and the window as without them ------------------------------

// The window's place and pixels once it has painted itself and stays the same.
struct Seen {
    XSession::Place Place{};
    std::vector<std::uint32_t> Image;
};

Seen SeeWindow(XSession& x, XWindowId window)
{
    constexpr std::uint32_t FormColour = 0xC0DCC0;
    Seen last;
    for (int round = 0; round < 300; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Seen now{x.WindowPlace(window), x.WindowImage(window)};
        const bool painted = std::find(now.Image.begin(), now.Image.end(), FormColour) != now.Image.end();
        if (painted && now.Image == last.Image)
            return now;
        last = std::move(now);
    }
    return {};
}

// Starts the program on `x` with `arguments`, looks at its window, and closes it.
Seen RunAndLook(XSession& x, const TempFolder& folder, const std::vector<std::string>& arguments)
{
    // At twice the size on this screen the window is too wide and its contents scroll: its
    // horizontal scroll bar shows which way the window runs.
    ProgramStart start{arguments, {{"DISPLAY", x.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", "2"}}, {},
        (folder.Path() / "err").string()};
    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), start);
    const XWindowId window = x.WaitForWindow(program, MainCaption, 60);
    EXPECT_NE(window, 0u) << "no window captioned " << MainCaption;
    Seen seen;
    if (window != 0) {
        seen = SeeWindow(x, window);
        EXPECT_FALSE(seen.Image.empty()) << "the window never showed the same picture twice";
        x.RequestClose(window);
    }
    EXPECT_EQ(WaitForExitCode(program, 60), 0);
    return seen;
}

struct ArgumentsCase {
    const char* Name;
    std::vector<std::string> Arguments;
};

const ArgumentsCase ArgumentsCases[] = {
    {"PlainWord", {"terms.txt"}},
    {"WindowTitle", {"-qwindowtitle", "Other"}},
    {"Reverse", {"-reverse"}},
    {"WindowGeometry", {"-qwindowgeometry", "300x200+0+0"}},
    {"Platform", {"-platform", "offscreen"}},
    {"Style", {"-style", "windows"}},
};

// Named in test listings by its name, not its bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.Name; }

class IgnoredArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(IgnoredArguments, OneLineEachAndTheSameWindowAsWithout)
{
    XSession x(1024, 768);
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    const Seen plain = RunAndLook(x, folder, {});
    const Seen given = RunAndLook(x, folder, GetParam().Arguments);

    std::string lines;
    for (const std::string& argument : GetParam().Arguments)
        lines += "stringsort: takes no arguments; ignoring \"" + argument + "\"\n";
    const std::string error = ReadWhole(folder.Path() / "err");
    EXPECT_EQ(error.substr(0, lines.size()), lines) << error;

    EXPECT_EQ(given.Place.Left, plain.Place.Left);
    EXPECT_EQ(given.Place.Top, plain.Place.Top);
    EXPECT_EQ(given.Place.Width, plain.Place.Width);
    EXPECT_EQ(given.Place.Height, plain.Place.Height);
    EXPECT_TRUE(given.Image == plain.Image) << "the window looks different";
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredArguments, testing::ValuesIn(ArgumentsCases),
    [](const auto& info) { return std::string(info.param.Name); });

// --- A locale that is not installed --------------------------------------------------------

TEST(UninstalledLocale, ACharacterTypeAsRunShNamesItOpensTheWindowWithoutAWarning)
{
    XSession x(1024, 768);
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;
    // Only the system's own locales (C.UTF-8), whatever the machine's locale archive holds.
    const std::filesystem::path locales = folder.Path() / "locales";
    std::filesystem::create_directory(locales);
    const std::filesystem::path runtime = folder.Path() / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ProgramStart start{{},
        {{"DISPLAY", x.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"LOCPATH", locales.string() + ":/usr/lib/locale"},
            {"LC_ALL", std::nullopt}, {"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "ru_RU.UTF-8"},
            {"XDG_RUNTIME_DIR", runtime.string()}},
        {}, (folder.Path() / "err").string()};
    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), start);
    const XWindowId window = x.WaitForWindow(program, MainCaption, 60);
    EXPECT_NE(window, 0u) << "no window captioned " << MainCaption;
    if (window != 0)
        x.RequestClose(window);
    EXPECT_EQ(WaitForExitCode(program, 60), 0);
    EXPECT_EQ(ReadWhole(folder.Path() / "err"), "");
}

// --- Scaled screens ------------------------------------------------------------------------

struct ScaleCase {
    const char* Name;
    const char* Factor;
    int ScreenWidth, ScreenHeight;
};

const ScaleCase ScaleCases[] = {
    {"Unscaled", "1", 1024, 768},
    {"OneAndAHalf", "1.5", 1280, 1024},
    {"OneAndAHalfWide", "1.5", 1366, 768},
    {"Two", "2", 1280, 1024},
    {"TwoOnASmallScreen", "2", 1024, 768},
};

// Named in test listings by its name, not its bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.Name; }

class ScaledScreen : public testing::TestWithParam<ScaleCase> {};

// One side of the window: its designed start and length in device-independent pixels, scaled,
// then kept on a screen side of `screen` pixels: moved back just enough, shortened to fit.
// Under a window manager the frame's edges are rounded to the device-independent pixels the
// program works in: `slack` says how far the length may be off.
void ExpectSide(const char* side, int start, int length, int designedStart, int designedLength, double factor,
    int screen, double slack = 2.0)
{
    const double wanted = std::min(designedLength * factor, static_cast<double>(screen));
    const double from = std::min(designedStart * factor, screen - wanted);
    EXPECT_GE(start, 0) << side;
    EXPECT_LE(start + length, screen) << side;
    EXPECT_NEAR(length, wanted, slack) << side;
    EXPECT_NEAR(start, from, slack) << side;
}

TEST_P(ScaledScreen, TheWindowOpensWhollyOnTheScreen)
{
    const ScaleCase& scale = GetParam();
    XSession x(scale.ScreenWidth, scale.ScreenHeight);
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;

    ProgramStart start{{}, {{"DISPLAY", x.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", scale.Factor}}, {},
        {}};
    const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), start);
    const XWindowId window = x.WaitForWindow(program, MainCaption, 60);
    ASSERT_NE(window, 0u) << "no window captioned " << MainCaption;
    const XSession::Place place = SeeWindow(x, window).Place;

    // As the window is designed: at 211, 185, 665 by 367 (no window manager, so no frame).
    const double factor = std::stod(scale.Factor);
    ExpectSide("horizontally", place.Left, place.Width, 211, 665, factor, scale.ScreenWidth);
    ExpectSide("vertically", place.Top, place.Height, 185, 367, factor, scale.ScreenHeight);

    x.RequestClose(window);
    EXPECT_EQ(WaitForExitCode(program, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledScreen, testing::ValuesIn(ScaleCases),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Under a window manager ------------------------------------------------------------------

const ScaleCase ManagedCases[] = {
    {"WideUnscaled", "1", 1366, 768},
    {"WideOneAndAQuarter", "1.25", 1366, 768},
    {"WideOneAndAHalf", "1.5", 1366, 768},
    {"WideTwo", "2", 1366, 768},
    {"TallUnscaled", "1", 1280, 1024},
    {"TallOneAndAQuarter", "1.25", 1280, 1024},
    {"TallOneAndAHalf", "1.5", 1280, 1024},
    {"TallTwo", "2", 1280, 1024},
};

class ManagedScreen : public testing::TestWithParam<ScaleCase> {};

// The frame's place once it has stayed the same for half a second: the window manager and the
// program's refit once the frame is known may each move it a little after it first shows.
XSession::Place SettledFrame(XSession& x, XWindowId window)
{
    XSession::Place last = x.FramePlace(window);
    int still = 0;
    for (int round = 0; round < 200 && still < 10; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const XSession::Place now = x.FramePlace(window);
        const bool same
            = now.Left == last.Left && now.Top == last.Top && now.Width == last.Width && now.Height == last.Height;
        still = same ? still + 1 : 0;
        last = now;
    }
    return last;
}

TEST_P(ManagedScreen, TheWholeFrameIsOnTheScreenAtEveryStart)
{
    const ScaleCase& scale = GetParam();
    XSession x(scale.ScreenWidth, scale.ScreenHeight);
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    TempFolder folder;
    const std::filesystem::path home = folder.Path() / "home";
    std::filesystem::create_directory(home);
    if (!x.StartWindowManager(home.string()))
        GTEST_SKIP() << "openbox could not start (scripts/install-deps.sh test installs it)";

    const double factor = std::stod(scale.Factor);
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        ProgramStart start{{}, {{"DISPLAY", x.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_SCALE_FACTOR", scale.Factor}},
            {}, {}};
        const pid_t program = StartProgram(STRINGSORT_EXE, folder.Path().string(), start);
        const XWindowId window = x.WaitForWindow(program, MainCaption, 60);
        ASSERT_NE(window, 0u) << "no window captioned " << MainCaption;
        const XSession::Place frame = SettledFrame(x, window);
        SCOPED_TRACE("frame at " + std::to_string(frame.Left) + "," + std::to_string(frame.Top) + ", "
            + std::to_string(frame.Width) + " by " + std::to_string(frame.Height));
        // The frame is the window's designed outer size, 665 by 367, where the screen has room.
        ExpectSide("horizontally", frame.Left, frame.Width, 211, 665, factor, scale.ScreenWidth, 2 + 2 * factor);
        ExpectSide("vertically", frame.Top, frame.Height, 185, 367, factor, scale.ScreenHeight, 2 + 2 * factor);
        x.RequestClose(window);
        ASSERT_EQ(WaitForExitCode(program, 60), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ManagedScreen, testing::ValuesIn(ManagedCases),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
