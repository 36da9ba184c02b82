// The lists folder's lock, held for as long as its handle lives.
#pragma once

#include <chrono>

#include "console/host_files.h"

namespace quillow {

// How long a start of the program, and a command, wait for another program to let the folder
// go before they give up.
inline constexpr std::chrono::milliseconds kProgramLockWait{2000};
inline constexpr std::chrono::milliseconds kCommandLockWait{5000};

// One program writes to a lists folder at a time: a run of the program and a command that
// writes hold the Exclusive lock, a command that only reads a Shared one. The kernel lets the
// lock go when the process ends, however it ends, so no lock outlives its program.
class FolderLock {
 public:
  // Takes the lock through the host files, waiting at most `wait`; raises the error number of
  // the failure (76 when another program keeps the folder).
  FolderLock(HostFiles& host, HostLockKind kind, std::chrono::milliseconds wait);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

 private:
  HostFiles* host_ = nullptr;
  int handle_ = -1;
};

}  // namespace quillow
