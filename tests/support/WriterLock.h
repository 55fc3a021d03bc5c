// Another process holding a write lock on a file, as an editor saving it would.
#pragma once

#include "tests/support/WaitingChild.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

class WriterLock {
public:
    enum class Kind { Posix, Flock };

    WriterLock(const std::string& path, Kind kind)
        : child_([&] {
              const int fd = open(path.c_str(), O_RDWR);
              bool locked = false;
              if (fd >= 0) {
                  if (kind == Kind::Flock) {
                      locked = flock(fd, LOCK_EX) == 0;
                  } else {
                      struct flock range = {};
                      range.l_type = F_WRLCK;
                      range.l_whence = SEEK_SET;
                      locked = fcntl(fd, F_SETLK, &range) == 0;
                  }
              }
              return locked ? 'y' : 'n';
          })
    {
    }

    bool Locked() const { return child_.Answer() == 'y'; }

private:
    WaitingChild child_;
};
