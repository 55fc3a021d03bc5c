// Opening a file for the readers: the checks, the shared locks, and reading up to the size at opening.
#include "files/SharedReadFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

bool HeldByWriter(int err) { return err == EWOULDBLOCK || err == EAGAIN || err == EACCES; }

} // namespace

SharedReadFile::Failure SharedReadFile::Open(const std::string& path)
{
    Close();
    osErrno_ = 0;

    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        osErrno_ = errno;
        return Failure::OsError;
    }
    if (S_ISDIR(info.st_mode))
        return Failure::IsFolder;
    if (!S_ISREG(info.st_mode))
        return Failure::NotRegular;

    // O_NONBLOCK: should the path have turned into a pipe since the check, opening it must not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        osErrno_ = errno;
        return Failure::OsError;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return S_ISDIR(info.st_mode) ? Failure::IsFolder : Failure::NotRegular;
    }

    // Writers may use either kind of Linux lock; a shared lock of each kind keeps both out.
    const auto refused = [&](int err) {
        ::close(fd);
        if (HeldByWriter(err))
            return Failure::LockedByWriter;
        osErrno_ = err;
        return Failure::OsError;
    };
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return refused(errno);
    struct flock range = {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0)
        return refused(errno);

    fd_ = fd;
    size_ = left_ = static_cast<std::uint64_t>(info.st_size);
    // Only where files have no sizes is 0 taken as unknown; elsewhere the file was empty then.
    constexpr long ProcFs = 0x9fa0, SysFs = 0x62656572; // PROC_SUPER_MAGIC, SYSFS_MAGIC
    struct statfs system = {};
    sizeless_ = size_ == 0 && ::fstatfs(fd, &system) == 0 && (system.f_type == ProcFs || system.f_type == SysFs);
    return Failure::None;
}

long SharedReadFile::Read(char* buffer, std::size_t size)
{
    const bool sized = !sizeless_;
    if (sized)
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
    if (size == 0)
        return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0 || errno != EINTR) {
            if (sized && got > 0)
                left_ -= static_cast<std::uint64_t>(got);
            return static_cast<long>(got);
        }
    }
}

long SharedReadFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const
{
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - std::min(offset, size_)));
    if (size == 0)
        return 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

int SharedReadFile::Close()
{
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    size_ = left_ = 0;
    sizeless_ = false;
    return result;
}
