// The real file system's locks: the lists folder's (flock on its lock file and on the folder)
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

// Where each program takes the folder's lock, and why they always meet:
// - The lock file is made by those that write (Exclusive, and the record locks that Exclusive
//   holders take), never by a reader: a folder that was only read is left as it was. A name
//   that holds a link, a folder, a pipe or a device is left alone, and the folder itself is
//   locked instead, by everyone alike; so it is where the lock file cannot be made (a
//   read-only folder).
// - A reader that finds no lock file takes the shared flock of the folder itself. A writer, once
//   it has the lock file's exclusive flock, takes the folder's exclusive flock too and holds
//   both, with the same wait: so a writer (or the program starting) that made the lock file
//   waits for a reader that came before the file, and a reader that finds the folder's flock
//   held waits for the writer, whether or not the lock file is still there.
// - A reader that has the folder's flock looks again: where the lock file has appeared in the
//   meantime, a writer holds or is about to hold it and waits for the folder; the reader lets
//   the folder go and takes the lock file's route, so that a starting program is not kept
//   waiting and, once it lets the readers in, they read beside it (BesideTheProgram is only
//   had on the lock file, which the program made).
// - Two readers share either flock; a writer takes the lock file before the folder and a reader
//   holds one of them alone and waits for nothing while it holds it, so none waits for one that
//   waits for it.
// - The program settling what a stopped write left holds Exclusive as any writer does; readers
//   on either route wait for it to let them in.

// Opens the lock file where it is a plain file (never through a link), for reading alone where
// it cannot be written; where it is missing, made when `make`, else `missing` is set. -1 where
// it cannot be had: the folder itself is then locked.
int openLockFile(const std::string& folder, bool make, bool& missing) {
  const std::string file = folder + "/" + kFolderLockName;
  struct stat named {};
  const bool exists = ::lstat(file.c_str(), &named) == 0;
  missing = !exists && !make;
  if (missing || (exists && !S_ISREG(named.st_mode))) return -1;
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  int fd = ::open(file.c_str(), O_RDWR | (make ? O_CREAT : 0) | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
  }
  if (fd < 0 && errno == ENOENT && !make) missing = true;  // gone since the look
  struct stat opened {};
  if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

int openFolderItself(const std::string& folder, int& fd) {
  fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? lastError() : 0;
}

bool lockFileMissing(const std::string& folder) {
  struct stat named {};
  return ::lstat((folder + "/" + kFolderLockName).c_str(), &named) != 0 && errno == ENOENT;
}

// flock of `fd`, tried again while `pause` lets it wait: 0, or the failure. A file system
// without locks (some network folders) gives 0: the run goes on without one, as
// docs/ROBUSTNESS.md says.
template <typename Pause>
int flockWaiting(int fd, int operation, Pause& pause) {
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return 0;
    const int failure = errno;
    if (failure == EINTR) continue;
    if (failure == ENOLCK || failure == EOPNOTSUPP) return 0;
    if (failure != EWOULDBLOCK || !pause()) return failure;
  }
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
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  const auto pause = [&deadline] {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMilliseconds));
    return true;
  };
  const bool reader = kind == HostLockKind::Shared || kind == HostLockKind::BesideTheProgram;
  for (;;) {
    bool missing = false;
    int fd = openLockFile(folder_, !reader, missing);
    // No lock file: no program is there to read beside.
    if (kind == HostLockKind::BesideTheProgram && missing) return EWOULDBLOCK;
    const bool onFolder = fd < 0;
    if (onFolder) {
      if (const int failure = openFolderItself(folder_, fd)) return failure;
    }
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
    const int operation = kind == HostLockKind::Exclusive ? LOCK_EX : LOCK_SH;
    if (const int failure = flockWaiting(fd, operation, pause)) {
      ::close(fd);
      return failure;
    }
    if (missing && !lockFileMissing(folder_)) {
      ::close(fd);  // a writer made the lock file meanwhile: its route, then
      continue;
    }
    if (kind == HostLockKind::Exclusive && !onFolder) {
      int folderFd = -1;
      int failure = openFolderItself(folder_, folderFd);
      if (failure == 0) failure = flockWaiting(folderFd, LOCK_EX, pause);
      if (failure != 0) {
        if (folderFd >= 0) ::close(folderFd);
        ::close(fd);
        return failure;
      }
      folderLocks_[fd] = folderFd;
    }
    handle = fd;
    return 0;
  }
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
  // Closing the only descriptor of a lock lets it go; a writer's lock of the folder itself goes
  // with its lock file's.
  if (const auto held = folderLocks_.find(handle); held != folderLocks_.end()) {
    ::close(held->second);
    folderLocks_.erase(held);
  }
  return ::close(handle) == 0 ? 0 : lastError();
}

}  // namespace quillow
