// The page's host files over the memory file system, and the origin's lock as the folder's.
#include "web/web_host_files.h"

namespace quillow {

namespace {
// The one handle of the origin's lock.
constexpr int kOriginLockHandle = 1;
}  // namespace

WebHostFiles::WebHostFiles(std::string folder, OriginLock& lock)
    : files_(folder), folder_(std::move(folder)), lock_(lock) {}

int WebHostFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  return files_.open(name, mode, handle);
}
int WebHostFiles::readAll(int handle, std::string& bytes) { return files_.readAll(handle, bytes); }
int WebHostFiles::write(int handle, std::string_view bytes) { return files_.write(handle, bytes); }
int WebHostFiles::size(int handle, std::uint64_t& bytes) { return files_.size(handle, bytes); }
int WebHostFiles::truncate(int handle, std::uint64_t bytes) {
  return files_.truncate(handle, bytes);
}
// The memory file system's flush stores the folder's changed files in IndexedDB and returns
// once the browser has them on its disk.
int WebHostFiles::flush(int handle) { return files_.flush(handle); }
int WebHostFiles::flushFolder(const std::string& name) { return files_.flushFolder(name); }
int WebHostFiles::close(int handle) { return files_.close(handle); }

int WebHostFiles::renameNoReplace(const std::string& from, const std::string& to) {
  return files_.renameNoReplace(from, to);
}

int WebHostFiles::renameReplace(const std::string& from, const std::string& to) {
  return files_.renameReplace(from, to);
}
int WebHostFiles::remove(const std::string& name) { return files_.remove(name); }
int WebHostFiles::listNames(std::vector<HostEntry>& entries) { return files_.listNames(entries); }
int WebHostFiles::freeSpace(std::uint64_t& bytes) { return files_.freeSpace(bytes); }
std::string WebHostFiles::folderName() { return folder_; }
int WebHostFiles::lookUp(const std::string& name, HostFileFacts& facts) {
  return files_.lookUp(name, facts);
}
int WebHostFiles::resolve(const std::string& name, std::string& realPath) {
  return files_.resolve(name, realPath);
}
int WebHostFiles::setMode(int handle, std::uint32_t mode) { return files_.setMode(handle, mode); }
int WebHostFiles::setOwner(int, std::uint32_t, std::uint32_t) { return 0; }

int WebHostFiles::lockFolder(HostLockKind, int waitMilliseconds, int& handle) {
  if (holders_ == 0 && !lock_.acquire(waitMilliseconds)) return EWOULDBLOCK;
  ++holders_;
  handle = kOriginLockHandle;
  return 0;
}

int WebHostFiles::unlockFolder(int handle) {
  if (handle != kOriginLockHandle || holders_ == 0) return EBADF;
  if (--holders_ == 0) lock_.release();
  return 0;
}

int WebHostFiles::lockFile(int handle, bool wait) { return files_.lockFile(handle, wait); }

}  // namespace quillow
