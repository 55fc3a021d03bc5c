// Whether a window system can be reached, asked before Qt starts, so that a machine without a
// desktop gets one plain line and exit code 1 rather than Qt's abort.
#pragma once

#include <optional>
#include <string>

// Empty when a window system that Qt will try can be reached, or when the Qt platform chosen
// through QT_QPA_PLATFORM is one this cannot check (offscreen, vnc...); otherwise the line to
// print: that the program needs a graphical desktop, and which displays it tried.
std::optional<std::string> UnreachableDesktop();

// While one lives, a fatal error from Qt (its platform could not be started after all) ends the
// process with such a line on standard error and exit code 1 instead of Qt's abort. Make it just
// for the construction of the application object.
class DesktopStartWatch {
public:
    DesktopStartWatch();
    ~DesktopStartWatch();
    DesktopStartWatch(const DesktopStartWatch&) = delete;
    DesktopStartWatch& operator=(const DesktopStartWatch&) = delete;
};
