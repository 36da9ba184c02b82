// The lists folder as a command holds it: its lock, the recovery under it, the status of a stop.
#pragma once

#include <optional>
#include <ostream>

#include "console/console.h"
#include "console/errors.h"
#include "console/folder_lock.h"
#include "exchange/list_commands.h"

namespace quillow {

// The folder's lock for a command, waiting kCommandLockWait; nothing, with one line on `report`
// and the status, when it cannot be had. The holder of the exclusive lock first settles what
// stopped writes left; a command that only reads refuses while a rewrite's copy waits to be put
// back, and reads at once beside the running program (waiting only while the program rewrites
// a list in place).
std::optional<FolderLock> lockedFolder(Console& console, HostLockKind kind, std::ostream& report,
                                       CommandStatus& status);

// The status of a command that a raised error ended: Stopped for a stop by a signal, else
// FileError.
CommandStatus failureStatus(const ErrorRaised& raised);

}  // namespace quillow
