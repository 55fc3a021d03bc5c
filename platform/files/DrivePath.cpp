#include "files/DrivePath.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unistd.h>

namespace {

std::string_view WithoutDrive(std::string_view path)
{
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        path.remove_prefix(2);
    while (!path.empty() && (path.front() == '\\' || path.front() == '/'))
        path.remove_prefix(1);
    return path;
}

} // namespace

std::string LocalPathOf(std::string_view drivePath)
{
    std::string name(WithoutDrive(drivePath));
    std::replace(name.begin(), name.end(), '\\', '/');

    std::string folder(PATH_MAX, '\0');
    if (getcwd(folder.data(), folder.size()) == nullptr)
        return name;
    folder.resize(folder.find('\0'));
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + name;
}
