// Opens a file the way the program's readers need it: a regular file, read only, with a
// shared lock held while it is open so that writers are kept out, read as it was when opened.
#pragma once

#include <cstdint>
#include <string>

class SharedReadFile {
public:
    // Why an open failed. OsError carries the errno value.
    enum class Failure { None, OsError, NotRegular, IsFolder, LockedByWriter };

    SharedReadFile() = default;
    ~SharedReadFile() { Close(); }
    SharedReadFile(const SharedReadFile&) = delete;
    SharedReadFile& operator=(const SharedReadFile&) = delete;

    // Symbolic links are followed. A folder, pipe, device or socket is refused before it is
    // opened, so nothing blocks and no device is read.
    Failure Open(const std::string& path);
    int OsErrno() const { return osErrno_; }

    // Reads up to `size` bytes; returns the count (0 at end) or -1 with errno set. Reading ends
    // at the size the file had when it was opened: a file that another program keeps appending
    // to (without the lock) gives what it held then, an empty one nothing. A procfs or sysfs
    // file, which reports size 0 whatever it holds, is read to its end; a file that shrinks
    // ends where it ends.
    long Read(char* buffer, std::size_t size);
    // The same from `offset` on, for a file whose size at opening is known (not 0), leaving
    // where Read goes on as it was: several threads may read parts of the file at once.
    long ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;
    // Size of the open file when it was opened.
    std::uint64_t Size() const { return size_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Returns 0 or the errno of a failed close.
    int Close();

private:
    int fd_ = -1;
    int osErrno_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t left_ = 0; // of size_, unless sizeless_
    bool sizeless_ = false;  // size 0 on a file system without sizes: read to the end
};
