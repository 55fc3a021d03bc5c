// The window on Wayland: under weston's headless compositor the program's own check finds the
// desktop, the window opens, a press of "Считать алфавит" reads the alphabet into the label,
// and the window closes. Skipped, with the reason, where weston cannot be started.
#include "window/Unit1.h"
#include "sorting/WorkingState.h"
#include "application/DesktopReach.h"
#include "application/PlatformApplication.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A headless weston with its own runtime folder, for one test.
class Weston {
public:
    Weston()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stringsort-wayland-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            reason_ = "no runtime folder could be made";
            return;
        }
        runtime_ = pattern;
        // Weston 10 names its backends by their module, later ones by a plain name.
        for (const char* backend : {"--backend=headless", "--backend=headless-backend.so"}) {
            if (Start(backend))
                return;
        }
    }
    ~Weston()
    {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(runtime_, ignored);
    }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool Ok() const { return server_ > 0; }
    const std::string& Reason() const { return reason_; }
    const std::string& Runtime() const { return runtime_; }
    static constexpr const char* Socket = "wayland-stringsort";

private:
    bool Start(const char* backend)
    {
        const std::string log = runtime_ + "/weston.log";
        server_ = fork();
        if (server_ == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0)
                _exit(126);
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("DISPLAY");
            execlp("weston", "weston", backend, "--socket=wayland-stringsort", "--idle-time=0", "--no-config",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(server_, &status, WNOHANG) == server_) {
                server_ = -1;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                    reason_ = "weston is not installed (Debian package weston)";
                } else {
                    std::ifstream in(log);
                    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                    reason_ = "weston did not start:\n" + text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
                }
                return false;
            }
            if (std::filesystem::exists(runtime_ + "/" + Socket))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        reason_ = "weston made no socket within 30 s";
        Stop();
        return false;
    }
    void Stop()
    {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }

    std::string runtime_;
    std::string reason_;
    pid_t server_ = -1;
};

// How the compositor's socket is named: by its name in the runtime folder, or by its whole
// path with no runtime folder set.
class Wayland : public testing::TestWithParam<bool> {};

TEST_P(Wayland, TheWindowOpensAPressWorksAndItCloses)
{
    Weston weston;
    if (!weston.Ok())
        GTEST_SKIP() << weston.Reason();
    TempFolder folder;
    folder.Write("alphabet.txt", "cba\r\nfed");
    const bool byPath = GetParam();
    const std::string path = weston.Runtime() + "/" + Weston::Socket;
    const ScopedEnvironment environment{{"QT_QPA_PLATFORM", "wayland"},
        {"WAYLAND_DISPLAY", byPath ? path.c_str() : Weston::Socket},
        {"XDG_RUNTIME_DIR", byPath ? nullptr : weston.Runtime().c_str()}, {"DISPLAY", nullptr}, {"LC_ALL", "C.UTF-8"}};
    EXPECT_EQ(UnreachableDesktop(), std::nullopt);

    int argc = 1;
    char name[] = "stringsort";
    char* argv[] = {name, nullptr};
    {
        PlatformApplication platform(argc, argv);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        Unit1::Initialization();
        Application->CreateForm(Form1);
        Form1->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form1)) << "the compositor never showed the window";

        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
        EXPECT_EQ(Form1->Label1->Caption(), "cbafed");

        EXPECT_TRUE(Form1->close());
        EXPECT_FALSE(Form1->isVisible());
        Application->DestroyForms();
        Unit1::Finalization();
    }
}

INSTANTIATE_TEST_SUITE_P(Socket, Wayland, testing::Values(false, true),
    [](const auto& info) { return info.param ? "ByPathWithoutRuntimeFolder" : "ByNameInRuntimeFolder"; });

} // namespace
