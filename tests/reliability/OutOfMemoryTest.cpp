// Memory running out during a press: a child process (this test binary run again) lowers its
// address-space limit and presses each button on a file too large for it. "Out of memory." is
// shown, the controls hold what they held plus what was added before the failure, and the
// program goes on: the next press works.
#include "WindowPresses.h"
#include "sorting/WorkingState.h"

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* ChildVariable = "STRINGSORT_OUT_OF_MEMORY_CHILD";

// What the address-space limit leaves above what the process has mapped when it is set:
// room for an error box and for small files, far too little for the large ones.
constexpr rlim_t Headroom = 64u << 20;

rlim_t MappedBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

// Lowers the soft limit on the address space to what is mapped now plus Headroom; the
// previous limit comes back at the end.
class AddressSpaceLimit {
public:
    AddressSpaceLimit()
    {
        EXPECT_EQ(getrlimit(RLIMIT_AS, &previous_), 0);
        rlimit lowered = previous_;
        lowered.rlim_cur = MappedBytes() + Headroom;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
    }
    ~AddressSpaceLimit() { EXPECT_EQ(setrlimit(RLIMIT_AS, &previous_), 0); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit previous_{};
};

// A file of `header`, then zeros up to 1 GB with no line end, stored sparse: it takes no room
// on disk but far more memory than the limit leaves.
void WriteHuge(const TempFolder& folder, const char* name, const std::string& header)
{
    fs::resize_file(folder.Write(name, header), 1u << 30);
}

class OutOfMemory : public WindowPresses {
protected:
    // The child's part: every press under the limit.
    void PressUnderTheLimit();
};

const Boxes OutOfMemoryBox = {QStringLiteral("Out of memory.")};

void OutOfMemory::PressUnderTheLimit()
{
    // Qt hands a large fill to a thread of its painting pool, starting one if none is idle,
    // and waits for it. A thread that cannot start under the limit never runs the fill and
    // painting waits for ever, so the threads made from here on get small stacks that fit.
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, 256u << 10);
    ASSERT_EQ(pthread_setattr_default_np(&small), 0);
    pthread_attr_destroy(&small);

    // Presses with small files first, so that fonts, the code page and the comparison are
    // loaded before the limit is set.
    folder_.Write("alphabet.txt", "cab\n");
    folder_.Write("term.txt", "b\na\n");
    for (TButton* button : {Form1->Button1, Form1->Button6, Form1->Button2, Form1->Button3})
        ASSERT_EQ(Press(button), Boxes{});
    Held expected{"cab", "abc", {"b", "a"}, {"a", "b"}};
    ASSERT_EQ(NowHeld(), expected);

    {
        const AddressSpaceLimit limit;

        WriteHuge(folder_, "term.txt", "first\r\n");
        EXPECT_EQ(Press(Form1->Button3), OutOfMemoryBox) << "sort terms";
        EXPECT_EQ(NowHeld(), expected);
        folder_.Write("term.txt", "d\nc\n");
        EXPECT_EQ(Press(Form1->Button3), Boxes{});
        expected.ListBox2.insert(expected.ListBox2.end(), {"c", "d"});
        EXPECT_EQ(NowHeld(), expected);

        WriteHuge(folder_, "term.txt", "first\r\n");
        EXPECT_EQ(Press(Form1->Button2), OutOfMemoryBox) << "read terms";
        expected.ListBox1.push_back("first"); // the line read before memory ran out stays
        EXPECT_EQ(NowHeld(), expected);
        folder_.Write("term.txt", "d\nc\n");
        EXPECT_EQ(Press(Form1->Button2), Boxes{});
        expected.ListBox1.insert(expected.ListBox1.end(), {"d", "c"});
        EXPECT_EQ(NowHeld(), expected);

        WriteHuge(folder_, "alphabet.txt", "first\r\n");
        EXPECT_EQ(Press(Form1->Button1), OutOfMemoryBox) << "read alphabet";
        // The line that did not fit is given back, not kept until the next read.
        EXPECT_LT(Unit1::CurrentLine.capacity(), 1u << 20);
        expected.Label1 += "first";
        EXPECT_EQ(NowHeld(), expected);
        folder_.Write("alphabet.txt", "fed\n");
        EXPECT_EQ(Press(Form1->Button1), Boxes{});
        expected.Label1 += "fed";
        EXPECT_EQ(NowHeld(), expected);
    }

    {
        // A file that loads, but whose sort (or the list it is added to) needs more.
        const AddressSpaceLimit limit;
        std::string many;
        for (int i = 0; i < 8'000'000; ++i)
            many += "a\n";
        folder_.Write("term.txt", many);
        many = std::string();
        const Boxes shown = Press(Form1->Button3);
        EXPECT_TRUE(shown == OutOfMemoryBox || shown == Boxes{BoxText("Unable to insert a line")})
            << testing::PrintToString(shown);
        const Held now = NowHeld();
        ASSERT_GE(now.ListBox2.size(), expected.ListBox2.size());
        EXPECT_LT(now.ListBox2.size(), expected.ListBox2.size() + 8'000'000);
        const std::size_t added = now.ListBox2.size() - expected.ListBox2.size();
        expected.ListBox2.insert(expected.ListBox2.end(), added, "a"); // those added before memory ran out
        EXPECT_EQ(now, expected);
        std::printf("[  figure  ] sort terms ran out of memory with %zu of 8000000 items added: %s\n", added,
            shown.empty() ? "no box" : shown[0].toStdString().c_str());
        folder_.Write("term.txt", "g\nf\n");
        EXPECT_EQ(Press(Form1->Button3), Boxes{});
        expected.ListBox2.insert(expected.ListBox2.end(), {"f", "g"});
        EXPECT_EQ(NowHeld(), expected);
    }

    // The alphabet sort reads no file: its input is Label1, made large before the limit, so
    // large that the press's copy of it and Label2's do not both fit.
    const std::string large(40u << 20, 'q');
    folder_.Write("alphabet.txt", large);
    ASSERT_EQ(Press(Form1->Button1), Boxes{});
    expected.Label1 += large;
    {
        const AddressSpaceLimit limit;
        EXPECT_EQ(Press(Form1->Button6), OutOfMemoryBox) << "sort alphabet";
        // The rest of the window works on under the limit.
        folder_.Write("term.txt", "e\n");
        EXPECT_EQ(Press(Form1->Button2), Boxes{});
    }
    // Checked with the memory back: the check's own copies of the labels would not fit.
    expected.ListBox1.push_back("e");
    EXPECT_TRUE(NowHeld() == expected);
    // With the memory back, the same press works.
    EXPECT_EQ(Press(Form1->Button6), Boxes{});
    expected.Label2 = expected.Label1; // of letters only: their order is their bytes' order
    std::sort(expected.Label2.begin(), expected.Label2.end());
    EXPECT_TRUE(NowHeld() == expected);
}

TEST_F(OutOfMemory, EachButtonShowsItAndTheNextPressWorks)
{
    if (const char* done = std::getenv(ChildVariable)) {
        PressUnderTheLimit();
        if (!HasFailure())
            std::ofstream(done) << "done\n";
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process when memory runs out instead of raising std::bad_alloc";
#endif
    const std::string done = (folder_.Path() / "child-done").string();
    const std::string variable = std::string(ChildVariable) + "=" + done;
    std::vector<char*> environment;
    for (char** e = environ; *e != nullptr; ++e)
        environment.push_back(*e);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=OutOfMemory.EachButtonShowsItAndTheNextPressWorks";
    char* arguments[] = {self.data(), filter.data(), nullptr};

    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    // A child that hangs is ended here rather than left behind when this test is stopped.
    int status = 0;
    pid_t ended = 0;
    for (int tenth = 0; tenth < 3000 && ended == 0; ++tenth) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0)
            usleep(100'000);
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the child hung (its last steps are above)";
    }
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are listed above";
    EXPECT_TRUE(fs::exists(done)) << "the child did not get to the end";
}

} // namespace
