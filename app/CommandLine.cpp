// Reads the command line: --help and --version answer at once, all else is ignored aloud.
#include "CommandLine.h"

#include "Version.h"

#include <string_view>

namespace {

// "stringsort VERSION\n".
std::string VersionText() { return "stringsort " STRINGSORT_VERSION "\n"; }

// The short usage that --help prints.
std::string HelpText()
{
    return "Usage: stringsort [--help | --version]\n"
           "\n"
           "Opens a window that sorts text two ways: the characters of an alphabet by their\n"
           "8-bit codes, and a list of terms without regard to case in your language's order.\n"
           "\n"
           "Files, read from the folder the program is started in:\n"
           "  alphabet.txt  the alphabet, read line by line and joined\n"
           "  term.txt      the terms, one a line\n"
           "Both are 8-bit text in the code page of your locale.\n"
           "\n"
           "Locale variables:\n"
           "  LC_ALL, LC_CTYPE, LANG     the code page of the files (the first one set)\n"
           "  LC_ALL, LC_COLLATE, LANG   the language whose order sorts the terms\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n";
}

// The argument as it can be shown on a terminal: a control character (an escape sequence's
// start, a line end) or a backslash is written as \xHH or \\, other bytes as they are.
std::string Printable(std::string_view argument)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\')
            shown += "\\\\";
        else if (byte < 0x20 || byte == 0x7F)
            shown += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
        else
            shown += c;
    }
    return shown;
}

} // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            command.Answer = HelpText();
            return command;
        }
        if (argument == "--version") {
            command.Answer = VersionText();
            return command;
        }
        command.Ignored.push_back("stringsort: takes no arguments; ignoring \"" + Printable(argument) + "\"");
    }
    return command;
}
