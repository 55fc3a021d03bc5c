// stringsort: answers --help and --version, checks that a desktop is there, starts the
// platform, runs the window Form1 until it closes, and ends.
#include "CommandLine.h"
#include "MainBlock.h"
#include "application/DesktopReach.h"
#include "application/PlatformApplication.h"
#include "codepage/UserLocale.h"
#include "system/MemoryReserve.h"
#include "system/StandardDescriptors.h"
#include "window/Unit1.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

int main(int argc, char* argv[])
{
    OpenClosedStandardDescriptors();
    LimitMallocArenas();
    const CommandLine command = ReadCommandLine(argc, argv);
    if (!command.Answer.empty()) {
        std::fputs(command.Answer.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    for (const std::string& line : command.Ignored)
        std::fprintf(stderr, "%s\n", line.c_str());

    SkipPlatformsWithoutWidgets();
    if (const std::optional<std::string> failure = UnreachableDesktop()) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    // Qt gets the program's name only: the user's arguments are not its options.
    char fallbackName[] = "stringsort";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    // Before Qt sets the locale whole, which fails if any one category's is missing.
    SetUserLocale();
    std::optional<PlatformApplication> platform;
    {
        DesktopStartWatch watch;
        platform.emplace(qtArgc, qtArgv);
        if (const std::optional<std::string> failure = PlatformWithoutScreen()) {
            watch.DropMessages();
            std::fprintf(stderr, "%s\n", failure->c_str());
            std::fflush(stderr);
            // As when Qt's platform fails to start: nothing of the program's needs an end step,
            // and such a platform's own end is not worth the risk.
            _exit(1);
        }
    }
    return MainBlock(Form1);
}
