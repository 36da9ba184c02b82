// The host files that a signal stops once.
#include "console/stoppable_files.h"

#include <algorithm>

namespace quillow {

namespace {
// The longest step of a wait for the lock, and so the longest a signal waits to be seen.
constexpr int kLockWaitStepMilliseconds = 100;
}  // namespace

int StoppableFiles::refuse(const ForwardedOperation& operation) {
  switch (operation.kind) {
    case FileOperation::Close:
    case FileOperation::UnlockFolder:
      return 0;
    case FileOperation::Open:
    case FileOperation::ReadAll:
    case FileOperation::Write:
    case FileOperation::Size:
    case FileOperation::Truncate:
    case FileOperation::Flush:
    case FileOperation::FlushFolder:
    case FileOperation::RenameNoReplace:
    case FileOperation::RenameReplace:
    case FileOperation::Remove:
    case FileOperation::ListNames:
    case FileOperation::FreeSpace:
    case FileOperation::LookUp:
    case FileOperation::Resolve:
    case FileOperation::SetMode:
    case FileOperation::SetOwner:
    case FileOperation::LockFolder:
    case FileOperation::LockFile:
      break;
  }
  if (struck_ || signal_->load() == 0) return 0;
  struck_ = true;
  return kHostStoppedBySignal;
}

int StoppableFiles::lockFolder(HostLockKind kind, int waitMilliseconds, int& handle) {
  for (int left = waitMilliseconds;;) {
    if (const int stop =
            refuse(ForwardedOperation::named(FileOperation::LockFolder, kFolderLockName)))
      return stop;
    const int step = std::min(left, kLockWaitStepMilliseconds);
    const int result = inner().lockFolder(kind, step, handle);
    left -= step;
    if (result != EWOULDBLOCK || left <= 0) return result;
  }
}

}  // namespace quillow
