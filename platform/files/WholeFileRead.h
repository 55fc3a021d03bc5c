// The whole-file read of the string list's load: all that an open file holds, in one buffer.
#pragma once

#include "files/ReadBuffer.h"
#include "files/SharedReadFile.h"

#include <cstddef>

// Reads what `file`, just opened, holds, as SharedReadFile::Read gives it (up to the size at
// opening, or to the end of a file that reported size 0), into `bytes`, followed by one byte 0
// that is not the file's. Returns 0, or the errno of a failed read (`bytes` is then left as it
// was). A file of more than `maxBytes`, or too little memory, throws std::bad_alloc.
// A large file is read in parts on several threads (ShareWorkOnCores), each part straight into
// its place.
int ReadWholeFile(SharedReadFile& file, std::size_t maxBytes, ReadBuffer& bytes);
