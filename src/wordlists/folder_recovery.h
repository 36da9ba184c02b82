// What stopped writes left in the lists folder: finished or undone under the folder's lock.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace quillow {

// Under the folder's exclusive lock, before anything is written (the program's start, a
// writing command): appends cut back to their notes, rewrites' copies put back, a killed
// import undone by its note (recoverInterruptedImport), stale scratch files removed (not while
// an import's note stays, whose copies are scratch files). Never raises but for a stop by a signal
// (77), which ends the command; what cannot be done now waits for the next time. Gives the lines
// to tell the user: a file of the note's name that was no note, set aside.
std::vector<std::string> recoverListsFolder(Console& console);

// Whether a killed import left its note, or a stopped in-place rewrite its copy beside its
// list, which recoverListsFolder would undo or write back: a command that only reads refuses
// then, since the lists may stand half imported or half written. A copy whose list is gone is kept
// for good and stops no reader; a stopped append (its note) leaves at most part of one record at
// the list's end, which a reader shows as cut short, and stops none either (in a folder that cannot
// be written it could never be settled).
bool recoveryPending(Console& console);

}  // namespace quillow
