// Where the program's drive paths ("C:\alphabet.txt") live on a system without drive letters.
#pragma once

#include <string>
#include <string_view>

// "X:\name" names the file `name` in the folder the program was started in (its working
// folder; the program never changes it). Backslashes become slashes. The result is absolute
// when the working folder can be found, otherwise relative to it.
std::string LocalPathOf(std::string_view drivePath);
