// The real file system behind the file services, and the table of host errors.
#include "console/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/errors.h"

namespace quillow {

namespace {
int lastError() { return errno != 0 ? errno : EIO; }
}  // namespace

PosixHostFiles::PosixHostFiles(std::string folder) : folder_(std::move(folder)) {}

std::string PosixHostFiles::path(const std::string& name) const {
  if (!name.empty() && name.front() == '/') return name;
  return folder_ + "/" + name;
}

int PosixHostFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case HostOpenMode::Read: flags |= O_RDONLY; break;
    case HostOpenMode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case HostOpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
  }
  const int fd = ::open(path(name).c_str(), flags, 0644);
  if (fd < 0) return lastError();
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  handle = fd;
  return 0;
}

int PosixHostFiles::readAll(int handle, std::string& bytes) {
  bytes.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(handle, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (got == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

int PosixHostFiles::write(int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(handle, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

int PosixHostFiles::size(int handle, std::uint64_t& bytes) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) return lastError();
  bytes = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

int PosixHostFiles::truncate(int handle, std::uint64_t bytes) {
  if (::ftruncate(handle, static_cast<off_t>(bytes)) != 0) return lastError();
  // The next write goes to the new end, not past it (which would leave a hole of zeros).
  if (::lseek(handle, static_cast<off_t>(bytes), SEEK_SET) < 0) return lastError();
  return 0;
}

int PosixHostFiles::flush(int handle) { return ::fsync(handle) == 0 ? 0 : lastError(); }

int PosixHostFiles::close(int handle) { return ::close(handle) == 0 ? 0 : lastError(); }

int PosixHostFiles::renameNoReplace(const std::string& from, const std::string& to) {
  // A hard link refuses an existing name atomically; the old name is removed after it.
  if (::link(path(from).c_str(), path(to).c_str()) != 0) {
    const int failure = lastError();
    if (failure != EPERM && failure != ENOTSUP && failure != EXDEV) return failure;
    if (::renameat2(AT_FDCWD, path(from).c_str(), AT_FDCWD, path(to).c_str(), RENAME_NOREPLACE) != 0)
      return lastError();
    return 0;
  }
  if (::unlink(path(from).c_str()) != 0) return lastError();
  return 0;
}

int PosixHostFiles::renameReplace(const std::string& from, const std::string& to) {
  if (::rename(path(from).c_str(), path(to).c_str()) != 0) return lastError();
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

int PosixHostFiles::remove(const std::string& name) {
  return ::unlink(path(name).c_str()) == 0 ? 0 : lastError();
}

int PosixHostFiles::listNames(std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr) return lastError();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::stat(path(name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  ::closedir(dir);
  return 0;
}

int PosixHostFiles::freeSpace(std::uint64_t& bytes) {
  struct statvfs info {};
  if (::statvfs(folder_.c_str(), &info) != 0) return lastError();
  bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
  return 0;
}

std::string PosixHostFiles::folderName() {
  char resolved[PATH_MAX];
  if (::realpath(folder_.c_str(), resolved) == nullptr) return folder_;
  return resolved;
}

int errorNumberForHostError(int hostError) {
  switch (hostError) {
    case ENOENT: case ENOTDIR: return error::kFileNotFound;
    case EEXIST: case ENOTEMPTY: return error::kFileAlreadyExists;
    case ENOSPC: case EDQUOT: case EFBIG: return error::kDiskFull;
    case EROFS: case EACCES: case EPERM: case ETXTBSY: return error::kPermissionDenied;
    case ENOMEDIUM: return error::kDiskNotReady;
    case ENODEV: case ENXIO: return error::kDeviceUnavailable;
    default: return error::kDeviceIoError;
  }
}

}  // namespace quillow
