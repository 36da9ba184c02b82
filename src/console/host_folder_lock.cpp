// The real file system's locks: the lists folder's (flock on its lock file, or on the folder)
// and an open file's own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "console/host_files.h"

namespace quillow {

namespace {

int lastError() { return errno != 0 ? errno : EIO; }

// flock has no timed form: a lock held by another is tried again after this long.
constexpr int kLockRetryMilliseconds = 20;

// Opens what the folder's lock is taken on: the lock file, made when missing (never through a
// link), opened for reading alone where it cannot be written; where it cannot be made, or the
// name holds a link, a folder, a pipe or a device, the folder itself. Every program that finds
// the folder so finds the same thing, so their locks meet.
int openLockTarget(const std::string& folder, int& fd) {
  const std::string file = folder + "/" + kFolderLockName;
  struct stat named {};
  const bool exists = ::lstat(file.c_str(), &named) == 0;
  fd = -1;
  if (!exists || S_ISREG(named.st_mode)) {
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      fd = ::open(file.c_str(), O_RDONLY | kFlags);
    }
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? lastError() : 0;
}

}  // namespace

namespace {

// A record lock of the whole lock file on its own open (F_OFD_SETLK): 0, EWOULDBLOCK while a
// conflicting one is held, or ENOLCK where the file takes none.
int recordLock(int fd, short type) {
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return ENOLCK;
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return EWOULDBLOCK;
    return ENOLCK;  // EBADF (opened for reading alone), EINVAL, ENOLCK
  }
}

// Whether another holds a read record lock of the lock file and none a write one: the program
// has let the readers in, or readers it let in are still there.
bool welcomed(int fd) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;
  if (::fcntl(fd, F_OFD_GETLK, &range) != 0) return false;
  return range.l_type == F_RDLCK;
}

}  // namespace

int PosixHostFiles::lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) {
  int fd = -1;
  if (const int failure = openLockTarget(folder_, fd)) return failure;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  const auto pause = [&deadline] {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMilliseconds));
    return true;
  };
  if (kind == HostLockKind::BesideTheProgram && !welcomed(fd)) {
    ::close(fd);
    return EWOULDBLOCK;
  }
  if (kind != HostLockKind::Shared && kind != HostLockKind::Exclusive) {
    const short type = kind == HostLockKind::KeepReadersOut ? F_WRLCK : F_RDLCK;
    for (;;) {
      const int failure = recordLock(fd, type);
      if (failure == 0) break;
      if (failure == ENOLCK || !pause()) {
        ::close(fd);
        if (failure == ENOLCK && kind != HostLockKind::BesideTheProgram) {
          handle = -1;  // a lock file that takes no record lock: no reader reads beside either
          return 0;
        }
        return EWOULDBLOCK;
      }
    }
    handle = fd;
    return 0;
  }
  const int operation = (kind == HostLockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  for (;;) {
    if (::flock(fd, operation) == 0) break;
    const int failure = errno;
    if (failure == EINTR) continue;
    // A file system without locks (some network folders): the run goes on without one, as
    // docs/ROBUSTNESS.md says.
    if (failure == ENOLCK || failure == EOPNOTSUPP) break;
    if (failure != EWOULDBLOCK || !pause()) {
      ::close(fd);
      return failure;
    }
  }
  handle = fd;
  return 0;
}

int PosixHostFiles::lockFile(int handle, bool wait) {
  while (::flock(handle, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno != EINTR) return errno == EWOULDBLOCK ? EWOULDBLOCK : lastError();
  }
  struct stat info {};
  if (::fstat(handle, &info) != 0) return lastError();
  return info.st_nlink == 0 ? ENOENT : 0;
}

int PosixHostFiles::unlockFolder(int handle) {
  // Closing the only descriptor of the lock lets it go.
  return ::close(handle) == 0 ? 0 : lastError();
}

}  // namespace quillow
