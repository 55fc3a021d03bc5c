// The working folder's name as it was when the program started, noted before main runs.
#include "files/StartFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The working folder as it was named when first seen there. It is held open, so that while
// its name is kept no other folder can take its number after it has been removed.
class NamedFolder {
public:
    NamedFolder() { Look(); }
    ~NamedFolder()
    {
        if (held_ >= 0)
            ::close(held_);
    }
    NamedFolder(const NamedFolder&) = delete;
    NamedFolder& operator=(const NamedFolder&) = delete;

    // Looked for again when none was found, or once the working folder is another one.
    const std::string& Name()
    {
        struct stat now = {};
        if (held_ < 0 || name_.empty() || !StatOfWorkingFolder(now) || now.st_dev != device_ || now.st_ino != inode_)
            Look();
        return name_;
    }

private:
    // The working folder itself, even when it has been removed: no name is looked up.
    static bool StatOfWorkingFolder(struct stat& info) { return ::fstatat(AT_FDCWD, "", &info, AT_EMPTY_PATH) == 0; }

    void Look()
    {
        if (held_ >= 0)
            ::close(held_);
        name_.clear();
        held_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat info = {};
        if (held_ < 0 || ::fstat(held_, &info) != 0)
            return;
        device_ = info.st_dev;
        inode_ = info.st_ino;
        if (char* name = ::getcwd(nullptr, 0)) { // fails once the folder has been removed
            name_ = name;
            std::free(name);
        } else {
            name_ = NameFromShell(info);
        }
    }

    // A folder removed before the program started has no name left but the one the shell
    // passed on in PWD; it is taken only if PWD names that same folder or one that is gone.
    static std::string NameFromShell(const struct stat& folder)
    {
        const char* pwd = std::getenv("PWD");
        if (pwd == nullptr || pwd[0] != '/')
            return {};
        struct stat named = {};
        if (::stat(pwd, &named) == 0)
            return named.st_dev == folder.st_dev && named.st_ino == folder.st_ino ? pwd : std::string();
        return errno == ENOENT ? pwd : std::string();
    }

    int held_ = -1;
    std::string name_; // empty when it could not be found
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

NamedFolder& WorkingFolder()
{
    static NamedFolder folder;
    return folder;
}

// Taken before main runs, so that a folder removed before the first press still has its name.
[[maybe_unused]] const NamedFolder& takenAtStart = WorkingFolder();

} // namespace

const std::string& StartFolderName() { return WorkingFolder().Name(); }
