// The lists folder as a command holds it.
#include "exchange/command_folder.h"

#include "exchange/list_io.h"
#include "wordlists/folder_recovery.h"

namespace quillow {

std::optional<FolderLock> lockedFolder(Console& console, HostLockKind kind, std::ostream& report,
                                       CommandStatus& status) {
  const std::string folder = console.files().host().folderName();
  try {
    FolderLock lock(console.files().host(), kind, kCommandLockWait);
    if (kind == HostLockKind::Exclusive) {
      for (const std::string& notice : recoverListsFolder(console)) report << notice << "\n";
    } else if (recoveryPending(console)) {
      report << "quillow: a write in " << folder
             << " was stopped and is not yet undone; start Quillow there first (or run quillow"
                " review, or a command that writes).\n";
      status = CommandStatus::FileError;
      return std::nullopt;
    }
    return lock;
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
