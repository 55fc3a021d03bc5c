// Drive paths in the working folder: the path to open, and the full path messages show.
#include "files/DrivePath.h"

#include "files/StartFolder.h"
#include "system/AsciiLetters.h"

#include <algorithm>

namespace {

std::string_view WithoutDrive(std::string_view path)
{
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':')
        path.remove_prefix(2);
    while (!path.empty() && (path.front() == '\\' || path.front() == '/'))
        path.remove_prefix(1);
    return path;
}

} // namespace

std::string PathToOpen(std::string_view drivePath)
{
    std::string name(WithoutDrive(drivePath));
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::string LocalPathOf(std::string_view drivePath)
{
    const std::string name = PathToOpen(drivePath);
    std::string folder = StartFolderName(); // called from one thread only
    if (folder.empty())
        return name;
    if (folder.back() != '/')
        folder += '/';
    return folder + name;
}
