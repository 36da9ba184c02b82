// Rewriting a whole word list so that no failure can lose the list that was there.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/safe_write.h"
#include "wordlists/word_pair.h"

namespace quillow {

// The rewrite's scratch files are the safe write's (safe_write.h), on the list channel.

// writeScratchCopy on the list channel: a complete copy of a list's bytes, on the disk under a
// scratch name; returns its name (with the folder).
std::string keepCompleteCopy(Console& console, const std::string& bytes,
                             const std::string& folder = "", ScratchSearch* search = nullptr);

// The bytes of a list holding `pairs` as the rewrite writes them (rewrittenRecordText each).
std::string listBytes(const std::vector<WordPair>& pairs);

// The complete copy of a list that has more than one name, kept in the working folder beside
// the list's name while the list is rewritten in place: the list's name + this.
inline constexpr const char* kRewriteBackupSuffix = ".QUILLOW-BACKUP";

// Replaces the contents of the list `name` with `pairs` (rewrittenRecordText each): the list
// must take writes (a write-protected list fails here, untouched). A list with one name: the
// records go to a scratch file beside the real file (links followed), which takes the list's
// owner, group and mode, is pushed to the disk, closed, and renamed over the real file in one
// atomic step; a link stays a link. A list with more than one name (hard links): a complete
// copy of the old bytes is put on disk first, then the list is written in place, so every
// name sees the new contents; the copy is removed once the list is on disk, and used to put
// the old list back if the writing fails. Any failure raises its error number with the old
// list as it was and the scratch file removed where the host allows it.
void rewriteList(Console& console, const std::string& name, const std::vector<WordPair>& pairs);

// rewriteList with the list's bytes given whole: a list put back exactly as it was.
// A name with its folder's full path is reached without listing the folder.
void rewriteListBytes(Console& console, const std::string& name, const std::string& bytes,
                      ScratchSearch* search = nullptr);

// Makes the new file `name` holding `bytes` (an exported list in another folder): they go to a
// scratch file in the file's folder (the working folder for a plain name), pushed to the disk and
// closed, which then takes the name in one step that refuses a name already taken (error 58). Any
// failure raises its error number with no file made and the scratch file removed where the host
// allows it. The file takes the mode the umask gives the program's own lists.
void writeNewFile(Console& console, const std::string& name, const std::string& bytes,
                  ScratchSearch* search = nullptr);

// Under the folder's exclusive lock, at start-up and before a command writes: a copy left by
// an in-place rewrite that was stopped (the program killed, the machine off) is written back
// into its list and removed, so the list is the old one again. Only a list that still has
// more than one name was being written in place: a copy beside a list of one name (replaced
// whole since, by a rename) is out of date and removed without being put back. A copy whose
// list is gone is kept. Never raises but for a stop by a signal (77); what cannot be done now
// waits for the next start.
void recoverInterruptedRewrites(Console& console);

// Under the lock: every plain file of a scratch name is left by a write that was stopped (no
// other program writes in the folder), and is removed. Links and other kinds of file of such
// a name are left alone. Never raises but for a stop by a signal (77).
void removeStaleScratchFiles(Console& console);

}  // namespace quillow
