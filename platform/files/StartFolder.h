// The name the working folder had when the program started, kept for the messages that show
// full paths after the folder has been removed or renamed.
#pragma once

#include <string>

// The working folder by the name it had when first seen there: before main for the program,
// which stays in its folder; code that moves to another one (each test does) gets that one,
// named as it was at the first look after the move. Empty when the name could not be found.
// Called from one thread only.
const std::string& StartFolderName();
