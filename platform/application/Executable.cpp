// Finds the running executable and derives the default application title from its name.
#include "Executable.h"

#include <QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

std::string ExecutablePath()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return program_invocation_name != nullptr ? program_invocation_name : "";
    return path.string();
}

namespace {

// What follows the last "/" of `path`: all of it when it names no folder.
QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

} // namespace

QString ExecutableFileName() { return FileNameOf(QFile::decodeName(ExecutablePath().c_str())); }

QString DefaultTitle(const QString& executablePath)
{
    QString name = FileNameOf(executablePath);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // The first character is kept as it is: one UTF-16 unit, or two for a surrogate pair.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}
