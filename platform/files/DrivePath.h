// Where the program's drive paths ("C:\alphabet.txt") live on a system without drive letters.
#pragma once

#include <string>
#include <string_view>

// "X:\name" names the file `name` in the working folder, the stand-in for the drive: the
// program never leaves it. Backslashes become slashes.

// The path to open: `name` relative to the working folder, so that the file is still looked
// for in that folder after it has been renamed.
std::string PathToOpen(std::string_view drivePath);

// The full path, as messages show it: the working folder by the name it had when the program
// started, then `name`; it stays full after the folder has been removed or renamed. Only when
// the folder's name could not be found at all is it `name` alone.
std::string LocalPathOf(std::string_view drivePath);
