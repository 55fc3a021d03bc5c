// Runs Xvfb for a test and talks to it through Xlib.
#include "XSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Xlib's own handler ends the process on any error, such as a window that has gone between
// two requests, or one partly off the screen whose pixels are asked for. The requests that
// fail then report it through their results instead.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

} // namespace

namespace {

// The X displays the tests may take: STRINGSORT_TEST_DISPLAYS ("first-last"), or 100 to 999,
// away from the low numbers that desktops and other suites take. Each test starts at a place
// in the range its process id picks, so that tests running side by side seldom try the same.
std::pair<int, int> DisplayRange()
{
    int first = 100, last = 999;
    if (const char* range = std::getenv("STRINGSORT_TEST_DISPLAYS")) {
        int from = 0, to = 0;
        char dash = 0;
        std::istringstream in(range);
        if (in >> from >> dash >> to && dash == '-' && 0 <= from && from <= to) {
            first = from;
            last = to;
        }
    }
    return {first, last};
}

} // namespace

XSession::XSession(int width, int height)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const auto [first, last] = DisplayRange();
    const int count = last - first + 1;
    const int offset = static_cast<int>(getpid() % count);
    for (int tried = 0; tried < std::min(count, 50) && name_.empty(); ++tried) {
        const int display = first + (offset + tried) % count;
        // Xvfb itself refuses a display another server holds; this only saves it the start.
        if (access(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), F_OK) == 0)
            continue;
        Start(":" + std::to_string(display), screen);
    }
    if (name_.empty())
        return;
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(name_.c_str());
}

void XSession::Start(const std::string& display, const std::string& screen)
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const pid_t server = fork();
    if (server == 0) {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
            "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections, and nothing when it ends
    // because the display is taken.
    std::string number;
    char c;
    while (server > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (server < 0)
        return;
    if (number.empty()) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return;
    }
    server_ = server;
    name_ = ":" + number;
}

XSession::~XSession()
{
    if (windowManager_ > 0) {
        kill(windowManager_, SIGTERM);
        waitpid(windowManager_, nullptr, 0);
    }
    if (display_ != nullptr)
        XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

bool XSession::StartWindowManager(const std::string& home)
{
    if (display_ == nullptr)
        return false;
    windowManager_ = fork();
    if (windowManager_ == 0) {
        setenv("DISPLAY", name_.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (windowManager_ < 0)
        return false;
    // A window manager owns the screen's WM_S0 selection once it manages the screen.
    const Atom managed = XInternAtom(display_, "WM_S0", False);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        if (XGetSelectionOwner(display_, managed) != 0)
            return true;
        if (waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
            windowManager_ = -1;
            return false;
        }
        Pause();
    }
    return false;
}

std::string XSession::PropertyText(XWindowId window, unsigned long property)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
            &data)
            == Success
        && data != nullptr) {
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        else if (format == 32 && count == 1)
            text = std::to_string(*reinterpret_cast<const long*>(data));
        XFree(data);
    }
    return text;
}

XWindowId XSession::WaitForWindow(pid_t pid, const std::string& utf8Title, int seconds)
{
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom owner = XInternAtom(display_, "_NET_WM_PID", False);
    // A window manager puts each top-level window in a frame of its own, a level or two down.
    const auto findIn = [&](auto& self, Window under, int depth) -> Window {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display_, under, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && found == 0; ++i) {
                XWindowAttributes attributes;
                if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
                    continue;
                if (PropertyText(children[i], owner) == std::to_string(pid)
                    && PropertyText(children[i], name) == utf8Title)
                    found = children[i];
                else if (depth > 0)
                    found = self(self, children[i], depth - 1);
            }
            if (children != nullptr)
                XFree(children);
        }
        return found;
    };
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (bool first = true; first || Clock::now() < deadline; first = false) {
        if (const Window found = findIn(findIn, DefaultRootWindow(display_), 2); found != 0)
            return found;
        Pause();
    }
    return 0;
}

void XSession::RequestClose(XWindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

void XSession::Click(XWindowId window, int x, int y)
{
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(display_);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = rootX;
        event.xbutton.y_root = rootY;
        event.xbutton.button = Button1;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.same_screen = True;
        // No mask: the event goes to the client that made the window.
        XSendEvent(display_, window, False, NoEventMask, &event);
    }
    XFlush(display_);
}

bool XSession::Ping(XWindowId window, int seconds)
{
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
    const Window root = DefaultRootWindow(display_);
    // The answer goes to the root window, to whoever watches its children.
    XSelectInput(display_, root, StructureNotifyMask | SubstructureNotifyMask);
    const long serial = ++pings_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = serial;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        while (XPending(display_) > 0) {
            XEvent answer;
            XNextEvent(display_, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                && static_cast<Atom>(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == serial)
                return true;
        }
        Pause();
    }
    return false;
}

bool XSession::Settled(XWindowId window, int seconds)
{
    // Qt answers a ping while it takes in the X events, before the input events it took in with
    // it have reached the widgets; a second ping, sent after that answer, is answered only after.
    return Ping(window, seconds) && Ping(window, seconds);
}

XSession::Place XSession::WindowPlace(XWindowId window)
{
    XWindowAttributes attributes{};
    Window child;
    int left = 0, top = 0;
    XGetWindowAttributes(display_, window, &attributes);
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

XSession::Place XSession::FramePlace(XWindowId window)
{
    // The root's child that holds the window.
    Window frame = window;
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, frame, &root, &parent, &children, &count))
            break;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        frame = parent;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, frame, &attributes);
    return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
        attributes.height + 2 * attributes.border_width};
}

std::vector<std::uint32_t> XSession::WindowImage(XWindowId window)
{
    const Place place = WindowPlace(window);
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(place.Width),
        static_cast<unsigned>(place.Height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(place.Width) * static_cast<std::size_t>(place.Height));
    for (int y = 0; y < place.Height; ++y)
        for (int x = 0; x < place.Width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

pid_t StartProgram(const std::string& executable, const std::string& folder, const std::string& display, int ignored)
{
    return StartProgram(executable, folder,
        ProgramStart{{}, {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}, {}, {}, ignored});
}

pid_t StartProgram(const std::string& executable, const std::string& folder, const ProgramStart& start)
{
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (const std::string& argument : start.Arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (start.IgnoredSignal != 0)
            signal(start.IgnoredSignal, SIG_IGN); // kept across exec
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        for (const auto& [name, value] : start.Environment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (start.OutputsClosed) {
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
        }
        const auto redirect = [](const std::string& file, int fd) {
            if (file.empty())
                return true;
            const int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            return opened >= 0 && dup2(opened, fd) == fd && close(opened) == 0;
        };
        if (!redirect(start.OutputFile, STDOUT_FILENO) || !redirect(start.ErrorFile, STDERR_FILENO))
            _exit(126);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int WaitForExitCode(pid_t pid, int seconds)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (Clock::now() < deadline) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR)
            return -1;
        Pause();
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}
