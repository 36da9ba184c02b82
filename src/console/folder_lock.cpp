// Taking and letting go of the lists folder's lock.
#include "console/folder_lock.h"

#include "console/errors.h"

namespace quillow {

// Holds the folder's lock from construction to destruction through one host handle; a negative
// handle_ means there is nothing to release.
FolderLock::FolderLock(HostFiles& host, HostLockKind kind, std::chrono::milliseconds wait)
    : host_(&host) {
  const int failure = host.lockFolder(kind, static_cast<int>(wait.count()), handle_);
  if (failure != 0) raiseError(errorNumberForHostError(failure));
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) host_->unlockFolder(handle_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : host_(other.host_), handle_(other.handle_) {
  // Only the new object may unlock, so the old one gives up the handle.
  other.handle_ = -1;
}

}  // namespace quillow
