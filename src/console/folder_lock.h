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
// writes hold the Exclusive lock, a command that only reads a Shared one. A writer keeps the
// readers out while it writes; the program lets them in once its start has settled the folder
// (letReadersIn), and they then read beside it what it has confirmed. The kernel lets the locks
// go when the process ends, however it ends, so no lock outlives its program.
class FolderLock {
 public:
  // Takes the lock through the host files, waiting at most `wait`; raises the error number of
  // the failure (76 when another program keeps the folder). Exclusive keeps the readers out
  // too; Shared is had beside other readers, or beside the program once it has let them in
  // (besideTheProgram()).
  FolderLock(HostFiles& host, HostLockKind kind, std::chrono::milliseconds wait);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

  // An Exclusive holder lets the readers in: from now on it writes only what a reader may see
  // at any moment (a list renamed into place, a record appended, the record's transactions).
  void letReadersIn();
  // Whether a Shared lock was had beside the program rather than among readers alone.
  bool besideTheProgram() const { return beside_; }

 private:
  HostFiles* host_ = nullptr;
  int handle_ = -1;
  int readersOut_ = -1;  // the KeepReadersOut handle of an Exclusive holder
  int welcome_ = -1;     // its ReadersWelcome handle, once it has let the readers in
  bool beside_ = false;
};

}  // namespace quillow
