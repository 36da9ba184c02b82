// What stopped writes left in the lists folder: finished or undone under the folder's lock.
#pragma once

#include "console/console.h"

namespace quillow {

// Under the folder's exclusive lock, before anything is written (the program's start, a
// writing command): appends cut back to their notes, rewrites' copies put back, stale scratch
// files removed. Never raises but for a stop by a signal (77), which ends the command; what
// cannot be done now waits for the next time.
void recoverListsFolder(Console& console);

// Whether a stopped write left a note or a copy that recoverListsFolder would settle: a
// command that only reads refuses then, since a list may stand half written.
bool recoveryPending(Console& console);

}  // namespace quillow
