// The note an import keeps on the disk while it writes its lists, and its undoing after a kill.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace quillow {

// The note's name in the lists folder: no list pattern, list number or scratch name fits it.
inline constexpr const char* kImportNoteName = "QUILLOW.IMPORT";

// What a file holds, told apart well enough to know a list as the one an import wrote.
struct Fingerprint {
  std::uint64_t bytes = 0;
  std::uint64_t hash = 0;  // 64-bit FNV-1a
  bool operator==(const Fingerprint&) const = default;
};
Fingerprint fingerprintOf(std::string_view bytes);

// One list of the import: a new one (no copy), or one written over, whose old bytes a
// complete copy (a scratch file in the lists folder) keeps.
struct NotedList {
  std::string name;     // the list's name as it is (or will be) on the disk
  std::string copy;     // the copy of the old bytes; empty for a new list
  Fingerprint before;   // the old bytes (the copy); nothing for a new list
  Fingerprint written;  // what the import writes
  bool operator==(const NotedList&) const = default;
};

// The note's text, one line a list and a last line that says it is whole; and back (nothing
// for a text that is not a whole note).
std::string importNoteText(const std::vector<NotedList>& lists);
std::optional<std::vector<NotedList>> readImportNote(const std::string& text);

// Puts the note on the disk before the import's first list: written whole to a scratch file,
// pushed, and given the note's name in one step that refuses a taken name (58), the folder
// pushed. Raises its error number with no note made.
void putImportNote(Console& console, const std::vector<NotedList>& lists);

// Under the folder's exclusive lock, after the rewrites' recovery and before stale scratch
// files are removed: a note left by an import that was killed is undone. A list written over
// that holds what the import wrote gets its old bytes back from its copy (by the rewrite); a
// new list that holds what the import wrote is removed; a list that holds anything else was
// written by someone else since and is left alone. Then the copies go, and the note last. A
// kill at any step leaves the note, and the next time goes on. Never raises but for a stop by
// a signal (77).
void recoverInterruptedImport(Console& console);

// Whether an import's note waits to be undone: a command that only reads refuses then.
bool importPending(Console& console);

}  // namespace quillow
