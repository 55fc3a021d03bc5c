// The whole-file read of the string list's load: all that an open file holds, in one buffer.
#pragma once

#include "files/SharedReadFile.h"

#include <cstddef>
#include <vector>

// Reads what `file` holds from where it stands, as SharedReadFile::Read gives it (up to the
// size at opening, or to the end of a file that reported size 0), into `bytes`, followed by
// one byte 0 that is not the file's. Returns 0, or the errno of a failed read (`bytes` is then
// left as it was). A file of more than `maxBytes`, or too little memory, throws std::bad_alloc.
int ReadWholeFile(SharedReadFile& file, std::size_t maxBytes, std::vector<char>& bytes);
