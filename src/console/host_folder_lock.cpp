// The real file system's lock of the lists folder: flock on the folder and on its lock file.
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

// Opens the lock file: made when missing and `make` (never through a link), opened for
// reading alone where it cannot be written; -1 where it is missing and not made, cannot be
// made, or the name holds a link, a folder, a pipe or a device. Every program that finds the
// name so finds the same thing.
int openLockFile(const std::string& folder, bool make) {
  const std::string file = folder + "/" + kFolderLockName;
  struct stat named {};
  const bool exists = ::lstat(file.c_str(), &named) == 0;
  if (exists ? !S_ISREG(named.st_mode) : !make) return -1;
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  int fd = make ? ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644) : -1;
  if (fd < 0 && (!make || errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
  }
  struct stat opened {};
  if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

// Takes the flock on `fd` by the deadline: 0, also where the file system has no locks (some
// network folders: the run goes on without one, as docs/ROBUSTNESS.md says), else the error.
int lockBy(int fd, int operation, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return 0;
    const int failure = errno;
    if (failure == EINTR) continue;
    if (failure == ENOLCK || failure == EOPNOTSUPP) return 0;
    if (failure != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return failure;
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMilliseconds));
  }
}

}  // namespace

int PosixHostFiles::lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  const bool exclusive = kind == HostLockKind::Exclusive;
  // A reader makes no file: it locks the lock file where a writer left one, else the folder,
  // which every writer locks too.
  int file = openLockFile(folder_, exclusive);
  int folder = -1;
  if (exclusive || file < 0) {
    folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 && file < 0) return lastError();
  }
  const int operation = exclusive ? LOCK_EX : LOCK_SH;
  // The folder first, then the file: two writers take them in one order.
  int failure = folder >= 0 ? lockBy(folder, operation, deadline) : 0;
  if (failure == 0 && file >= 0) failure = lockBy(file, operation, deadline);
  if (failure != 0) {
    if (file >= 0) ::close(file);
    if (folder >= 0) ::close(folder);
    return failure;
  }
  if (file >= 0 && folder >= 0) {
    folderLockPartners_[file] = folder;
    handle = file;
  } else {
    handle = file >= 0 ? file : folder;
  }
  return 0;
}

int PosixHostFiles::unlockFolder(int handle) {
  // Closing the only descriptors of the lock lets it go.
  int failure = ::close(handle) == 0 ? 0 : lastError();
  if (const auto partner = folderLockPartners_.find(handle); partner != folderLockPartners_.end()) {
    if (::close(partner->second) != 0 && failure == 0) failure = lastError();
    folderLockPartners_.erase(partner);
  }
  return failure;
}

}  // namespace quillow
