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
#include <new>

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

namespace {

HostFileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return HostFileKind::Regular;
  if (S_ISDIR(mode)) return HostFileKind::Folder;
  if (S_ISFIFO(mode)) return HostFileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return HostFileKind::Device;
  if (S_ISSOCK(mode)) return HostFileKind::Socket;
  if (S_ISLNK(mode)) return HostFileKind::Link;
  return HostFileKind::Other;
}

// The host error for a name of this kind that is not a plain file.
int notPlainFile(mode_t mode) { return S_ISDIR(mode) ? EISDIR : kHostNotPlainFile; }

}  // namespace

int PosixHostFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  const std::string full = path(name);
  // The name is looked at first, so that no open is tried on a pipe, a device, a socket or a
  // folder (an open of a pipe can block for ever), nor a file made through a link.
  struct stat named {};
  const bool exists = ::lstat(full.c_str(), &named) == 0;
  if (!exists && errno != ENOENT) return lastError();
  if (exists && mode == HostOpenMode::CreateNew) return EEXIST;
  const bool isLink = exists && S_ISLNK(named.st_mode);
  const bool followsLink =
      mode == HostOpenMode::Read || mode == HostOpenMode::Write || mode == HostOpenMode::Append;
  bool create = !exists;
  if (isLink) {
    if (!followsLink) return ELOOP;
    struct stat target {};
    if (::stat(full.c_str(), &target) != 0) {
      if (errno != ENOENT) return lastError();
      return mode == HostOpenMode::Read ? ENOENT : ELOOP;  // never create through a link
    }
    if (!S_ISREG(target.st_mode)) return notPlainFile(target.st_mode);
  } else if (exists) {
    if (!S_ISREG(named.st_mode)) return notPlainFile(named.st_mode);
  }
  if (create && mode == HostOpenMode::Read) return ENOENT;

  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case HostOpenMode::Read:
      flags |= O_RDONLY;
      break;
    case HostOpenMode::Write:
      flags |= O_WRONLY | O_TRUNC;
      break;
    case HostOpenMode::Append:
      flags |= O_WRONLY | O_APPEND;
      break;
    case HostOpenMode::WriteNoLink:
      flags |= O_WRONLY | O_TRUNC | O_NOFOLLOW;
      break;
    case HostOpenMode::CreateNew:
      flags |= O_WRONLY | O_NOFOLLOW;
      break;
  }
  // A new file is made exclusively and never through a link that appeared meanwhile.
  if (create) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  const int fd = ::open(full.c_str(), flags, mode == HostOpenMode::CreateNew ? 0600 : 0644);
  if (fd < 0) return lastError();
  // Whatever was swapped in since the look, only a plain file is kept.
  struct stat opened {};
  const int failure = ::fstat(fd, &opened) != 0  ? lastError()
                      : !S_ISREG(opened.st_mode) ? notPlainFile(opened.st_mode)
                                                 : 0;
  if (failure != 0) {
    ::close(fd);
    return failure;
  }
  handle = fd;
  return 0;
}

int PosixHostFiles::readAll(int handle, std::string& bytes) {
  bytes.clear();
  // At most the bytes the file holds as the reading starts: a file that grows while it is read
  // (a log, a download) is read to that point and not for ever.
  struct stat info {};
  if (::fstat(handle, &info) != 0) return lastError();
  const auto whole = static_cast<std::size_t>(info.st_size);
  try {
    bytes.resize(whole);
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
  std::size_t done = 0;
  while (done < whole) {
    const ssize_t got = ::read(handle, bytes.data() + done, whole - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (got == 0) break;  // cut shorter meanwhile
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return 0;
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

int PosixHostFiles::flushFolder(const std::string& name) {
  const std::string full = path(name);
  const std::string holder = full.substr(0, full.rfind('/'));
  const int dir = ::open(holder.empty() ? "/" : holder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return lastError();
  const int result = ::fsync(dir) == 0 ? 0 : lastError();
  ::close(dir);
  return result;
}

int PosixHostFiles::renameNoReplace(const std::string& from, const std::string& to) {
  // One atomic step that refuses an existing name. Where the file system cannot do that, a
  // hard link (which refuses an existing name too), then the old name removed.
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, path(from).c_str(), AT_FDCWD, path(to).c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  const int failure = lastError();
  if (failure != EINVAL && failure != ENOSYS && failure != ENOTSUP) return failure;
  if (::link(path(from).c_str(), path(to).c_str()) != 0) return lastError();
  if (::unlink(path(from).c_str()) != 0) return lastError();
  return 0;
#else
  // The web build's C library has neither renameat2 nor hard links: the name is looked at, then
  // the file renamed. Its one program is the only writer of its folder (the origin's lock).
  struct stat named {};
  if (::lstat(path(to).c_str(), &named) == 0) return EEXIST;
  if (errno != ENOENT) return lastError();
  return renameReplace(from, to);
#endif
}

int PosixHostFiles::renameReplace(const std::string& from, const std::string& to) {
  return ::rename(path(from).c_str(), path(to).c_str()) == 0 ? 0 : lastError();
}

int PosixHostFiles::remove(const std::string& name) {
  return ::unlink(path(name).c_str()) == 0 ? 0 : lastError();
}

int PosixHostFiles::listNames(std::vector<HostEntry>& entries) {
  entries.clear();
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr) return lastError();
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    entries.push_back(
        HostEntry{name, ::stat(path(name).c_str(), &info) == 0 && S_ISREG(info.st_mode)});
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

int PosixHostFiles::lookUp(const std::string& name, HostFileFacts& facts) {
  facts = HostFileFacts{};
  const std::string full = path(name);
  struct stat named {};
  if (::lstat(full.c_str(), &named) != 0) return errno == ENOENT ? 0 : lastError();
  facts.kind = kindOf(named.st_mode);
  struct stat target = named;
  if (facts.kind == HostFileKind::Link && ::stat(full.c_str(), &target) != 0) {
    return errno == ENOENT || errno == ELOOP ? 0 : lastError();
  }
  facts.links = static_cast<std::uint64_t>(target.st_nlink);
  facts.bytes = static_cast<std::uint64_t>(target.st_size);
  facts.mode = static_cast<std::uint32_t>(target.st_mode & 07777);
  facts.owner = static_cast<std::uint32_t>(target.st_uid);
  facts.group = static_cast<std::uint32_t>(target.st_gid);
  return 0;
}

int PosixHostFiles::resolve(const std::string& name, std::string& realPath) {
  char resolved[PATH_MAX];
  if (::realpath(path(name).c_str(), resolved) == nullptr) return lastError();
  realPath = resolved;
  return 0;
}

int PosixHostFiles::setMode(int handle, std::uint32_t mode) {
  return ::fchmod(handle, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : lastError();
}

int PosixHostFiles::setOwner(int handle, std::uint32_t owner, std::uint32_t group) {
  if (::fchown(handle, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0) return 0;
  if (errno != EPERM) return lastError();
  // Not allowed to give the file away: the group alone, where the process belongs to it.
  return ::fchown(handle, static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0 ? 0 : lastError();
}

int errorNumberForHostError(int hostError) {
  switch (hostError) {
    case ENOENT:
    case ENOTDIR:
      return error::kFileNotFound;
    case EEXIST:
    case ENOTEMPTY:
      return error::kFileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return error::kPermissionDenied;
    case ENOMEDIUM:
      return error::kDiskNotReady;
    case ENODEV:
    case ENXIO:
      return error::kDeviceUnavailable;
    case EISDIR:
    case ELOOP:
    case kHostNotPlainFile:
      return error::kNotPlainFile;
    case EWOULDBLOCK:
      return error::kFolderInUse;
    case ENOMEM:
      return error::kOutOfMemory;
    case kHostStoppedBySignal:
      return error::kStoppedBySignal;
    default:
      return error::kDeviceIoError;
  }
}

std::uint32_t newFileMode(std::uint32_t requested) {
  // The umask is read where the kernel shows it; setting it to learn it would change it.
  std::uint32_t mask = 022;
  if (FILE* status = ::fopen("/proc/self/status", "re")) {
    char line[256];
    while (::fgets(line, sizeof line, status) != nullptr) {
      unsigned int value = 0;
      if (::sscanf(line, "Umask: %o", &value) == 1) {
        mask = value;
        break;
      }
    }
    ::fclose(status);
  }
  return requested & ~mask;
}

std::string notPlainFileText(HostFileKind kind) {
  switch (kind) {
    case HostFileKind::Folder:
      return "a folder";
    case HostFileKind::Pipe:
      return "a pipe";
    case HostFileKind::Device:
      return "a device";
    case HostFileKind::Socket:
      return "a socket";
    case HostFileKind::Link:
      return "a symbolic link";
    case HostFileKind::Missing:
    case HostFileKind::Regular:
    case HostFileKind::Other:
      break;
  }
  return "not a plain file";
}

}  // namespace quillow
