// A whole file loaded as lines in one piece: opened, read, and split where it lies.
#pragma once

#include "strings/ItemText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct FileLines {
    // The file's bytes up to its first 0, each line end's first byte made a 0.
    SharedText Text;
    // Where each line begins in Text, in the file's order; it ends at the next 0.
    std::vector<std::uint32_t> Offsets;
};

// The lines of `drivePath` ("C:\term.txt"). A line ends at CR, LF or CR LF; the first byte 0
// ends the text; a final line end adds no empty line. The file is read only, with writers kept
// out while it is read. A file that cannot be opened or read raises EFOpenError; more than
// `maxBytes` bytes or `maxCount` lines, or too little memory, throws std::bad_alloc.
FileLines LoadFileLines(std::string_view drivePath, std::size_t maxBytes, std::size_t maxCount);
