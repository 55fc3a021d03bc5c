// The program's command line: it takes no arguments for its work, but answers --help and
// --version as every Linux program does, and says so of anything else it is given.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    // Text for standard output after which the program ends with 0 (--help, --version),
    // empty when the window is to open.
    std::string Answer;
    // One line each for standard error: arguments that are ignored.
    std::vector<std::string> Ignored;
};

CommandLine ReadCommandLine(int argc, const char* const* argv);
