// A private X server (Xvfb) for one test, and the few X requests the end-to-end tests make:
// find a program's mapped window by its title, ask it to close as a window manager would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Xlib's own types, named here so that its macros (None, Bool...) stay out of the tests.
struct _XDisplay;
using XWindowId = unsigned long;

class XSession {
public:
    // Starts Xvfb with one screen of that size on a free display of the tests' range (see
    // STRINGSORT_TEST_DISPLAYS in XSession.cpp) and connects to it. Check Ok().
    explicit XSession(int width = 1024, int height = 768);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Ok() const { return display_ != nullptr; }
    const std::string& Name() const { return name_; } // ":N"

    // Starts openbox on the display, with its own configuration folders under `home`, and
    // waits until it manages windows. False where it cannot start.
    bool StartWindowManager(const std::string& home);

    // The mapped top-level window of process `pid` whose _NET_WM_NAME is `utf8Title`, or 0
    // when none has appeared within `seconds` (0: one look).
    XWindowId WaitForWindow(pid_t pid, const std::string& utf8Title, int seconds);
    // Sends WM_DELETE_WINDOW, the close box's request.
    void RequestClose(XWindowId window);
    // A left click at (x, y) in the window, sent to the program that made it.
    void Click(XWindowId window, int x, int y);
    // True once the program has answered a ping sent after everything sent to it before had
    // been handled, a click's handler included (or that handler has opened a modal box, whose
    // loop answers); false when no answer came within `seconds`.
    bool Settled(XWindowId window, int seconds);

    struct Place {
        int Left, Top, Width, Height; // on the screen, in its pixels
    };
    Place WindowPlace(XWindowId window);
    // The place of the window with its window manager's frame around it (the window's own
    // without a window manager), border included.
    Place FramePlace(XWindowId window);
    // The window's pixels as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> WindowImage(XWindowId window);

private:
    void Start(const std::string& display, const std::string& screen);
    std::string PropertyText(XWindowId window, unsigned long property);
    bool Ping(XWindowId window, int seconds);

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
    _XDisplay* display_ = nullptr;
    long pings_ = 0;
};

// How a program is started: its arguments, changes to its environment (no value: unset),
// files for its standard output and error (empty: the test's own) or both closed, and a signal (when not 0)
// ignored from the start, as nohup does with SIGHUP.
struct ProgramStart {
    std::vector<std::string> Arguments;
    std::vector<std::pair<std::string, std::optional<std::string>>> Environment;
    std::string OutputFile;
    std::string ErrorFile;
    int IgnoredSignal = 0;
    bool OutputsClosed = false; // standard output and error closed instead
};

// Starts `executable` in the working folder `folder` on the X display `display`, with the
// signal `ignored` (when not 0) ignored from the start.
pid_t StartProgram(const std::string& executable, const std::string& folder, const std::string& display,
    int ignored = 0);
// Starts `executable` in `folder` as `start` says.
pid_t StartProgram(const std::string& executable, const std::string& folder, const ProgramStart& start);
// The exit code of `pid`, or -1 when it has not ended within `seconds` (it is killed then) or
// was ended by a signal.
int WaitForExitCode(pid_t pid, int seconds);
