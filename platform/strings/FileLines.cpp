// Opens a file, reads it whole and splits it into lines, raising the open error on a failure.
#include "strings/FileLines.h"

#include "errors/Exceptions.h"
#include "files/DrivePath.h"
#include "files/SharedReadFile.h"
#include "files/WholeFileRead.h"
#include "strings/LoadedItems.h"
#include "strings/OpenErrorText.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

[[noreturn]] void RaiseOpenError(std::string_view drivePath, int osErrno)
{
    throw EFOpenError(OpenErrorText(LocalPathOf(drivePath), osErrno));
}

int ErrnoOf(SharedReadFile::Failure failure, int osErrno)
{
    switch (failure) {
    case SharedReadFile::Failure::IsFolder:
        return EISDIR;
    case SharedReadFile::Failure::NotRegular:
        return EACCES;
    case SharedReadFile::Failure::LockedByWriter:
        return EBUSY;
    default:
        return osErrno;
    }
}

} // namespace

FileLines LoadFileLines(std::string_view drivePath, std::size_t maxBytes, std::size_t maxCount)
{
    SharedReadFile file;
    if (const auto failure = file.Open(PathToOpen(drivePath)); failure != SharedReadFile::Failure::None)
        RaiseOpenError(drivePath, ErrnoOf(failure, file.OsErrno()));
    ReadBuffer bytes;
    if (const int osErrno = ReadWholeFile(file, maxBytes, bytes))
        RaiseOpenError(drivePath, osErrno);
    file.Close();

    // The lines stay where they are: each ends at a 0 written over its line end's first byte,
    // or at the 0 that ends the text (the first in the file, or the one added after it).
    char* const text = bytes.data();
    const auto size = static_cast<std::size_t>(std::strlen(text));
    FileLines lines;
    lines.Offsets = SplitLoadedItems(text, size, maxCount);
    // What follows the first 0 is no line's, and list boxes may keep the text long after this.
    bytes.resize(size + 1);
    bytes.shrink_to_fit();
    lines.Text = std::make_shared<ReadBuffer>(std::move(bytes));
    return lines;
}
