// Taking and letting go of the lists folder's lock.
#include "console/folder_lock.h"

#include <thread>

#include "console/errors.h"

namespace quillow {

namespace {

// How often a reader looks again while a writer keeps it out.
constexpr std::chrono::milliseconds kReaderRetry{20};

}  // namespace

FolderLock::FolderLock(HostFiles& host, HostLockKind kind, std::chrono::milliseconds wait)
    : host_(&host) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const auto left = [&deadline] {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(rest.count(), 0));
  };
  if (kind != HostLockKind::Shared) {
    if (const int failure = host.lockFolder(kind, static_cast<int>(wait.count()), handle_))
      raiseError(errorNumberForHostError(failure));
    if (kind != HostLockKind::Exclusive) return;
    if (const int failure = host.lockFolder(HostLockKind::KeepReadersOut, left(), readersOut_)) {
      host.unlockFolder(handle_);
      handle_ = -1;
      raiseError(errorNumberForHostError(failure));
    }
    return;
  }
  // A reader: among readers, or beside the program that has let readers in; while a writer
  // keeps them out, it waits.
  for (;;) {
    int failure = host.lockFolder(HostLockKind::Shared, 0, handle_);
    if (failure == EWOULDBLOCK) {
      failure = host.lockFolder(HostLockKind::BesideTheProgram, 0, handle_);
      beside_ = failure == 0;
    }
    if (failure == 0) return;
    if (failure != EWOULDBLOCK || left() == 0) raiseError(errorNumberForHostError(failure));
    std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
        kReaderRetry, std::chrono::milliseconds(std::max(left(), 1))));
  }
}

FolderLock::~FolderLock() {
  if (readersOut_ >= 0) host_->unlockFolder(readersOut_);
  if (welcome_ >= 0) host_->unlockFolder(welcome_);
  if (handle_ >= 0) host_->unlockFolder(handle_);
}

void FolderLock::letReadersIn() {
  if (readersOut_ >= 0) host_->unlockFolder(readersOut_);
  readersOut_ = -1;
  // A welcome that cannot be had leaves the readers waiting, as before: nothing is lost.
  if (handle_ >= 0 && welcome_ < 0 &&
      host_->lockFolder(HostLockKind::ReadersWelcome, 0, welcome_) != 0)
    welcome_ = -1;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : host_(other.host_),
      handle_(other.handle_),
      readersOut_(other.readersOut_),
      welcome_(other.welcome_),
      beside_(other.beside_) {
  other.handle_ = -1;
  other.readersOut_ = -1;
  other.welcome_ = -1;
}

}  // namespace quillow
