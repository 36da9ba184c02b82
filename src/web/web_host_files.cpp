// The page's host files over the memory file system, and the origin's lock as the folder's.
#include "web/web_host_files.h"

namespace quillow {

namespace {
// The one handle of the origin's lock.
constexpr int kOriginLockHandle = 1;
}  // namespace

WebHostFiles::WebHostFiles(std::string folder, OriginLock& lock)
    : WebPosixFiles{PosixHostFiles(folder)},
      ForwardingFiles(posix),
      folder_(std::move(folder)),
      lock_(lock) {}

std::string WebHostFiles::folderName() { return folder_; }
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

}  // namespace quillow
