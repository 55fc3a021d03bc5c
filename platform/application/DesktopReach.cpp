// Asks X11 (through libxcb) and Wayland (through libwayland-client) for a connection the way
// Qt's platforms will, with the libraries loaded at run time: they are there wherever Qt's
// platform can use them, and the program needs no build-time dependency on them.
#include "DesktopReach.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

// A function of a shared library, or nullptr when the library or the function is not there.
template <class Function>
Function* LibraryFunction(void* library, const char* name)
{
    return library != nullptr ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

struct Attempt {
    bool Reached = false;
    std::string Tried; // "X11 display ":0"" and the like
};

Attempt TryX11()
{
    const char* display = Variable("DISPLAY");
    if (display == nullptr)
        return {false, "X11 (DISPLAY is not set)"};
    Attempt attempt{false, "X11 display " + Quoted(display)};
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    using Connect = void*(const char*, int*);
    using HasError = int(void*);
    using Disconnect = void(void*);
    auto* connect = LibraryFunction<Connect>(xcb, "xcb_connect");
    auto* hasError = LibraryFunction<HasError>(xcb, "xcb_connection_has_error");
    auto* disconnect = LibraryFunction<Disconnect>(xcb, "xcb_disconnect");
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        // A failed connection is an object too, to be given back all the same.
        void* connection = connect(nullptr, nullptr);
        attempt.Reached = connection != nullptr && hasError(connection) == 0;
        if (connection != nullptr)
            disconnect(connection);
    }
    if (xcb != nullptr)
        dlclose(xcb);
    return attempt;
}

Attempt TryWayland()
{
    // A socket handed down by the compositor can be taken only once: it is Qt's to take.
    if (Variable("WAYLAND_SOCKET") != nullptr)
        return {true, "the Wayland socket handed down (WAYLAND_SOCKET)"};
    const std::string name = Variable("WAYLAND_DISPLAY") ? Variable("WAYLAND_DISPLAY") : "wayland-0";
    const char* runtime = Variable("XDG_RUNTIME_DIR");
    if (name.front() != '/' && runtime == nullptr)
        return {false, "Wayland display " + Quoted(name) + " (XDG_RUNTIME_DIR is not set)"};
    Attempt attempt{false, "Wayland display " + Quoted(name.front() == '/' ? name : std::string(runtime) + "/" + name)};
    void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    using Connect = void*(const char*);
    using Disconnect = void(void*);
    auto* connect = LibraryFunction<Connect>(wayland, "wl_display_connect");
    auto* disconnect = LibraryFunction<Disconnect>(wayland, "wl_display_disconnect");
    if (connect != nullptr && disconnect != nullptr) {
        if (void* connection = connect(nullptr)) {
            attempt.Reached = true;
            disconnect(connection);
        }
    }
    if (wayland != nullptr)
        dlclose(wayland);
    return attempt;
}

enum class WindowSystem { X11, Wayland, NoWidgets, Other };

WindowSystem SystemOfPlatform(std::string_view platform)
{
    const std::string_view name = platform.substr(0, platform.find(':')); // options follow a ':'
    if (name == "xcb")
        return WindowSystem::X11;
    if (name.substr(0, 7) == "wayland")
        return WindowSystem::Wayland;
    // It draws Vulkan windows only: a window of widgets would never be shown, and the program
    // would run on with none.
    if (name == "vkkhrdisplay")
        return WindowSystem::NoWidgets;
    return WindowSystem::Other;
}

// The window systems Qt will try, in its order: those QT_QPA_PLATFORM lists ("wayland;xcb"),
// or else Wayland in a Wayland session and then X11.
std::vector<WindowSystem> SystemsQtTries()
{
    std::vector<WindowSystem> systems;
    if (const char* chosen = Variable("QT_QPA_PLATFORM")) {
        std::string_view list = chosen;
        while (!list.empty()) {
            const std::size_t end = list.find(';');
            if (end != 0)
                systems.push_back(SystemOfPlatform(list.substr(0, end)));
            list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        }
        return systems;
    }
    const char* session = Variable("XDG_SESSION_TYPE");
    if (Variable("WAYLAND_DISPLAY") != nullptr || (session != nullptr && std::string_view(session) == "wayland"))
        systems.push_back(WindowSystem::Wayland);
    systems.push_back(WindowSystem::X11);
    return systems;
}

std::string NeedsDesktop(const std::string& tried)
{
    return "stringsort needs a graphical desktop, but none could be reached: tried " + tried;
}

std::string PlatformTried() { return "Qt platform " + Quoted(QGuiApplication::platformName().toStdString()); }

QtMessageHandler previousHandler = nullptr;
// Qt's other messages while the platform starts, held back until it is known whether the start
// goes on: a failed one ends with its one line only.
std::vector<DesktopStartWatch::HeldMessage>* heldMessages = nullptr;

void EndOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        if (heldMessages != nullptr)
            heldMessages->push_back({type, message});
        return;
    }
    // UnreachableDesktop() has let the start go on, so a display answered or could not be asked:
    // what failed is Qt's platform. Name it, without connecting to the display again.
    const char* chosen = Variable("QT_QPA_PLATFORM");
    std::string tried;
    if (chosen != nullptr)
        tried = "Qt platform " + Quoted(chosen);
    else
        for (const WindowSystem system : SystemsQtTries())
            tried += (tried.empty() ? "" : " and ") + std::string("Qt platform ")
                + (system == WindowSystem::X11 ? "\"xcb\"" : "\"wayland\"");
    const std::string line = NeedsDesktop(tried) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing has been built yet that needs an end step.
    _exit(1);
}

} // namespace

void SkipPlatformsWithoutWidgets()
{
    const char* chosen = Variable("QT_QPA_PLATFORM");
    if (chosen == nullptr)
        return;
    // Qt takes the first entry whose plugin starts; one that makes no widget windows would
    // start, and the program would run on with none while a later entry could show it.
    std::string kept;
    bool skipped = false;
    for (std::string_view list = chosen; !list.empty();) {
        const std::size_t end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        if (entry.empty())
            continue;
        if (SystemOfPlatform(entry) == WindowSystem::NoWidgets) {
            skipped = true;
            continue;
        }
        kept.append(kept.empty() ? "" : ";").append(entry);
    }
    // With nothing else listed the entry stays, to be refused by name.
    if (skipped && !kept.empty())
        setenv("QT_QPA_PLATFORM", kept.c_str(), 1);
}

std::optional<std::string> UnreachableDesktop()
{
    std::string tried;
    for (const WindowSystem system : SystemsQtTries()) {
        if (system == WindowSystem::Other)
            return std::nullopt;
        const Attempt attempt = system == WindowSystem::X11 ? TryX11()
            : system == WindowSystem::Wayland               ? TryWayland()
                                                            : Attempt{false, "Qt platform \"vkkhrdisplay\""};
        if (attempt.Reached)
            return std::nullopt;
        tried += (tried.empty() ? "" : " and ") + attempt.Tried;
    }
    if (tried.empty())
        return std::nullopt; // QT_QPA_PLATFORM names nothing: Qt's own default is used
    return NeedsDesktop(tried);
}

DesktopStartWatch::DesktopStartWatch()
{
    heldMessages = &held_;
    previousHandler = qInstallMessageHandler(EndOnFatal);
}

DesktopStartWatch::~DesktopStartWatch()
{
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const HeldMessage& message : held_)
        qt_message_output(message.Type, QMessageLogContext(), message.Text);
    previousHandler = nullptr;
}

void DesktopStartWatch::DropMessages() { held_.clear(); }

std::optional<std::string> PlatformWithoutScreen()
{
    // With no screen, Qt's first window would end the process with an abort.
    if (QGuiApplication::screens().isEmpty())
        return NeedsDesktop(PlatformTried());
    return std::nullopt;
}
