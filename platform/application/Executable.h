// The program's executable file, and the application title derived from its name.
#pragma once

#include <QString>

#include <string>

// The full path of the running executable, as the file system spells it (bytes).
std::string ExecutablePath();
// Its file name without the folder, for display.
QString ExecutableFileName();

// The title the application takes when the program sets none: the file name without its
// folder, cut at its first ".", every character after the first in lower case.
QString DefaultTitle(const QString& executablePath);
