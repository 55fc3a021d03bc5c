// Whether a window system can be reached, asked before Qt starts, so that a machine without a
// desktop gets one plain line and exit code 1 rather than Qt's abort.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <vector>

// Takes out of a QT_QPA_PLATFORM list the platforms that cannot show a window of widgets
// (vkkhrdisplay), when the list names others: "vkkhrdisplay;xcb" shows the window on X11.
void SkipPlatformsWithoutWidgets();

// Empty when a window system that Qt will try can be reached, or when the Qt platform chosen
// through QT_QPA_PLATFORM is one this cannot check (offscreen, vnc...); otherwise the line to
// print: that the program needs a graphical desktop, and which displays it tried.
std::optional<std::string> UnreachableDesktop();

// While one lives, a fatal error from Qt (its platform could not be started after all) ends the
// process with such a line on standard error and exit code 1 instead of Qt's abort, and Qt's
// other messages are held back: they are printed when it goes, unless DropMessages() was
// called. Make it just for the construction of the application object and the look at its
// screens.
class DesktopStartWatch {
public:
    DesktopStartWatch();
    ~DesktopStartWatch();
    DesktopStartWatch(const DesktopStartWatch&) = delete;
    DesktopStartWatch& operator=(const DesktopStartWatch&) = delete;

    // For a start that ends with the one line: what Qt said on the way is left out.
    void DropMessages();

    struct HeldMessage {
        QtMsgType Type;
        QString Text;
    };

private:
    std::vector<HeldMessage> held_;
};

// Asked once the Qt application exists: empty when its platform has a screen and can make a
// window for the program, otherwise the same one line. Some platforms start without either
// (linuxfb with no framebuffer, vkkhrdisplay, which makes only Vulkan windows).
std::optional<std::string> PlatformWithoutScreen();
