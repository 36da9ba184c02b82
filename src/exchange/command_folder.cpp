// The lists folder as a command holds it.
#include "exchange/command_folder.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "console/errors.h"
#include "wordlists/folder_recovery.h"

namespace quillow {

// Takes the lock on the lists folder for a command and settles what stopped writes left there
// before handing the lock back. One deadline covers the whole loop, so each new try waits only for
// the time that is left. An exclusive holder recovers the folder and reports each notice; another
// kind of holder only looks, and retries or refuses while recovery is pending. An error raised on
// the way becomes one report line and a status.
std::optional<FolderLock> lockedFolder(Console& console, HostLockKind kind, std::ostream& report,
                                       CommandStatus& status) {
  const std::string folder = console.files().host().folderName();
  try {
    const auto deadline = std::chrono::steady_clock::now() + kCommandLockWait;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // The time left turns negative once the deadline has passed, hence the floor of zero. The
      // lock is local to the loop body, so a retry destroys it before the next one is made.
      FolderLock lock(console.files().host(), kind, std::max(left, std::chrono::milliseconds(0)));
      if (kind == HostLockKind::Exclusive) {
        for (const std::string& notice : recoverListsFolder(console)) report << notice << "\n";
      } else if (recoveryPending(console)) {
        // Beside the program, a copy of a list it is rewriting in place is gone in a moment.
        if (lock.besideTheProgram()) {
          // Raised inside the try, so running out of time here ends in the same report and status
          // as a lock that was never had.
          if (left.count() <= 0) raiseError(error::kFolderInUse);
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          continue;
        }
        report << "quillow: a write in " << folder
               << " was stopped and is not yet undone; start Quillow there first (or run quillow"
                  " review, or a command that writes).\n";
        status = CommandStatus::FileError;
        return std::nullopt;
      }
      // The status is set only on the failing paths; here it stays as the caller left it.
      return lock;
    }
  } catch (const ErrorRaised& raised) {
    if (raised.number() == error::kFolderInUse) {
      report << "quillow: another Quillow is using the lists folder " << folder
             << "; nothing done.\n";
      status = CommandStatus::FolderInUse;
    } else if (raised.number() == error::kStoppedBySignal) {
      report << "quillow: stopped by a signal; nothing done.\n";
      status = CommandStatus::Stopped;
    } else {
      report << "quillow: cannot lock the lists folder " << folder << ": "
             << errorText(raised.number()) << ".\n";
      status = CommandStatus::FileError;
    }
    return std::nullopt;
  }
}

CommandStatus failureStatus(const ErrorRaised& raised) {
  return raised.number() == error::kStoppedBySignal ? CommandStatus::Stopped
                                                    : CommandStatus::FileError;
}

}  // namespace quillow
