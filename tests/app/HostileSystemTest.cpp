// The program under what a real system refuses, on a private X server: no new thread, little
// address space, closed output streams, end signals close together. Whatever is refused, every
// press ends (with its result or its error box), the window keeps answering, and the program
// ends with 0 when it is told to.
#include "tests/support/ManyTerms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ThreadHold.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string MainCaption = "Сортировка строковых массивов";
const std::string BoxCaption = "stringsort";

// The buttons' centres, as the form places them.
struct Press {
    const char* Name;
    int X, Y;
};
constexpr Press ReadAlphabet{"Button1", 92, 124};
constexpr Press CountAlphabet{"Button6", 92, 172};
constexpr Press ReadTerms{"Button2", 92, 220};
constexpr Press SortTerms{"Button3", 92, 268};

// The program on its own X server, with the window found.
class RunningProgram {
public:
    explicit RunningProgram(const TempFolder& folder, ProgramStart start = {}, const char* platforms = "xcb")
    {
        if (!x_.Ok())
            return;
        start.Environment.emplace_back("DISPLAY", x_.Name());
        start.Environment.emplace_back("QT_QPA_PLATFORM", platforms);
        pid_ = StartProgram(STRINGSORT_EXE, folder.Path().string(), start);
        window_ = x_.WaitForWindow(pid_, MainCaption, 60);
    }
    ~RunningProgram()
    {
        if (pid_ > 0 && !ended_)
            WaitForExitCode(pid_, 0);
    }
    // False once the program has ended, whatever ended it; its exit status is kept.
    bool Alive()
    {
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_)
            ended_ = true;
        return !ended_;
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Ok() const { return window_ != 0; }
    pid_t Pid() const { return pid_; }
    XSession& X() { return x_; }

    // Clicks the button and waits until the press has ended. Returns how many error boxes it
    // opened (each is closed as its close box would); -1 when the program stopped answering.
    int Click(const Press& button)
    {
        x_.Click(window_, button.X, button.Y);
        int boxes = 0;
        for (;;) {
            int waited = 0;
            while (!x_.Settled(window_, 2))
                if (!Alive() || (waited += 2) >= 120)
                    return -1;
            const XWindowId box = x_.WaitForWindow(pid_, BoxCaption, 0);
            if (box == 0)
                return boxes;
            ++boxes;
            x_.RequestClose(box);
        }
    }
    bool Answers() { return x_.Settled(window_, 60); }
    // The window's pixels inside the rectangle, row by row.
    std::vector<std::uint32_t> Pixels(int left, int top, int width, int height)
    {
        const std::vector<std::uint32_t> image = x_.WindowImage(window_);
        const int stride = x_.WindowPlace(window_).Width;
        std::vector<std::uint32_t> part;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (static_cast<std::size_t>(y * stride + x) < image.size())
                    part.push_back(image[static_cast<std::size_t>(y * stride + x)]);
        return part;
    }

    // The exit code once `signal` has been sent; -1 if it did not end or a signal ended it.
    int EndWith(int signal)
    {
        if (!Alive())
            return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        kill(pid_, signal);
        ended_ = true;
        return WaitForExitCode(pid_, 60);
    }

private:
    XSession x_;
    pid_t pid_ = -1;
    XWindowId window_ = 0;
    bool ended_ = false;
    int status_ = 0;
};

using thread_hold::ReadText;

std::string Sample(const char* name) { return ReadText(std::filesystem::path(STRINGSORT_EXAMPLES) / name); }

// --- No new thread ---------------------------------------------------------------------------

TEST(ThreadsRefused, EveryPressEndsTheWindowAnswersAndSigtermEndsWithZero)
{
    TempFolder folder;
    folder.Write("alphabet.txt", Sample("alphabet.txt"));
    // Large enough for the read and the sort to ask for threads of their own.
    folder.Write("term.txt", Sample("term.txt") + ManyTerms(300'000));
    RunningProgram program(folder);
    ASSERT_TRUE(program.Ok()) << "the window did not appear";
    ASSERT_TRUE(program.Answers());

    ThreadHold hold(program.Pid());
    if (!hold.Ok())
        GTEST_SKIP() << "no thread limit can be set here: " << hold.Reason();

    // The two lists, as the form places them.
    const auto lists
        = [&] { return std::pair(program.Pixels(210, 106, 197, 197), program.Pixels(426, 106, 197, 197)); };
    const auto empty = lists();
    for (const Press& press : {ReadAlphabet, CountAlphabet, ReadTerms, SortTerms, ReadTerms, SortTerms})
        ASSERT_EQ(program.Click(press), 0) << press.Name << " did not end with its result";
    EXPECT_GT(hold.Refusals(), 0) << "no thread was refused: the hold did not hold";
    EXPECT_TRUE(program.Answers());
    // Both lists are painted with their terms.
    const auto filled = lists();
    EXPECT_NE(filled.first, empty.first);
    EXPECT_NE(filled.second, empty.second);
    EXPECT_EQ(program.EndWith(SIGTERM), 0);
}

// --- Little address space --------------------------------------------------------------------

struct MemoryCase {
    const char* Name;
    long long AboveStart; // bytes of address space over what the started program has; or
    long long Total;      // the whole limit, when not 0
};

const MemoryCase MemoryCases[] = {
    {"JustAboveStartUp", 24LL << 20, 0},
    {"StartUpAnd64MB", 64LL << 20, 0},
    {"StartUpAnd160MB", 160LL << 20, 0},
    {"StartUpAnd320MB", 320LL << 20, 0},
    {"StartUpAnd640MB", 640LL << 20, 0},
    {"OneGigabyte", 0, 1LL << 30},
    {"TwoGigabytes", 0, 2LL << 30},
};

void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.Name; }

long long AddressSpaceOf(pid_t pid)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    return -1;
}

class MemoryRefused : public testing::TestWithParam<MemoryCase> {
protected:
    static void SetUpTestSuite()
    {
        // 256 MB of terms, written once for the whole table.
        terms_ = new TempFolder;
        const std::string block = ManyTerms(200'000);
        std::ofstream out(terms_->Path() / "term.txt", std::ios::binary);
        for (std::size_t written = 0; written < (256u << 20); written += block.size())
            out << block;
    }
    static void TearDownTestSuite()
    {
        delete terms_;
        terms_ = nullptr;
    }
    static TempFolder* terms_;
};

TempFolder* MemoryRefused::terms_ = nullptr;

TEST_P(MemoryRefused, SortSortReadReadEachEndsAndSigtermEndsWithZero)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes more address space than any of these limits";
#endif
    RunningProgram program(*terms_);
    ASSERT_TRUE(program.Ok()) << "the window did not appear";
    ASSERT_TRUE(program.Answers());
    const long long start = AddressSpaceOf(program.Pid());
    ASSERT_GT(start, 0);
    const long long limit = GetParam().Total != 0 ? GetParam().Total : start + GetParam().AboveStart;
    if (limit <= start)
        GTEST_SKIP() << "the program started with more than " << limit << " bytes of address space";
    const rlimit addressSpace = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    ASSERT_EQ(prlimit(program.Pid(), RLIMIT_AS, &addressSpace, nullptr), 0);

    for (const Press& press : {SortTerms, SortTerms, ReadTerms, ReadTerms}) {
        const int boxes = program.Click(press);
        EXPECT_GE(boxes, 0) << press.Name << (program.Alive() ? " did not end" : " ended the program");
        EXPECT_LE(boxes, 1) << press.Name;
        if (boxes < 0)
            break;
    }
    EXPECT_EQ(program.EndWith(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoryRefused, testing::ValuesIn(MemoryCases),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Closed output streams -------------------------------------------------------------------

TEST(ClosedOutputs, WithoutARuntimeFolderTheWindowOpensAndItsCloseEndsWithZero)
{
    TempFolder folder;
    ProgramStart start;
    start.OutputsClosed = true;
    // Qt warns about the missing folder on standard error at start-up.
    start.Environment.emplace_back("XDG_RUNTIME_DIR", std::nullopt);
    RunningProgram program(folder, start);
    ASSERT_TRUE(program.Ok()) << "the window did not appear";
    EXPECT_TRUE(program.Answers());
    EXPECT_EQ(program.EndWith(SIGTERM), 0);
}

// --- A list of Qt platforms ------------------------------------------------------------------

TEST(PlatformList, OneThatMakesNoWidgetWindowsIsPassedOverForTheNext)
{
    // vkkhrdisplay starts wherever its plugin is installed, but shows no window of widgets.
    TempFolder folder;
    RunningProgram program(folder, {}, "vkkhrdisplay;xcb");
    ASSERT_TRUE(program.Ok()) << "the window did not appear on X11";
    EXPECT_TRUE(program.Answers());
    EXPECT_EQ(program.EndWith(SIGTERM), 0);
}

// --- End signals close together --------------------------------------------------------------

struct SignalsCase {
    const char* Name;
    std::vector<int> Signals;
    int GapMicroseconds;
};

const SignalsCase SignalsCases[] = {
    {"TermHupAtOnce", {SIGTERM, SIGHUP}, 0},
    {"TermHup1ms", {SIGTERM, SIGHUP}, 1000},
    {"TermHup2ms", {SIGTERM, SIGHUP}, 2000},
    {"TermHup3ms", {SIGTERM, SIGHUP}, 3000},
    {"TermHup5ms", {SIGTERM, SIGHUP}, 5000},
    {"HupTerm2ms", {SIGHUP, SIGTERM}, 2000},
    {"TermTermTerm1ms", {SIGTERM, SIGTERM, SIGTERM}, 1000},
    {"HupTermHupTerm500us", {SIGHUP, SIGTERM, SIGHUP, SIGTERM}, 500},
    {"TermHupTermHup4ms", {SIGTERM, SIGHUP, SIGTERM, SIGHUP}, 4000},
};

void PrintTo(const SignalsCase& c, std::ostream* out) { *out << c.Name; }

class EndSignalsTogether : public testing::TestWithParam<SignalsCase> {};

TEST_P(EndSignalsTogether, EndWithZero)
{
    TempFolder folder;
    RunningProgram program(folder);
    ASSERT_TRUE(program.Ok()) << "the window did not appear";
    ASSERT_TRUE(program.Answers());
    const std::vector<int>& signals = GetParam().Signals;
    for (std::size_t i = 0; i + 1 < signals.size(); ++i) {
        kill(program.Pid(), signals[i]);
        std::this_thread::sleep_for(std::chrono::microseconds(GetParam().GapMicroseconds));
    }
    EXPECT_EQ(program.EndWith(signals.back()), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EndSignalsTogether, testing::ValuesIn(SignalsCases),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
