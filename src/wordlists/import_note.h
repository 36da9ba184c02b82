// The note an import keeps on the disk while it writes its lists, and its undoing after a kill.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "wordlists/list_size.h"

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

// The import puts its note (importNoteText) on the disk before its first list with
// writeNewFile: written whole to a scratch file, pushed, and given the note's name in one step
// that refuses a taken name (58), the folder pushed.

// The most bytes a note can hold: a heading, a line for each of the lists 1 to kLastListNumber (the
// longest: a list written over, with its copy and four figures of 20 digits) and the last
// line. A larger file of the note's name is no note, and is not read.
inline constexpr std::size_t kLongestNotedLine = 5 + 12 + 1 + 21 + 4 * 21 + 1;
inline constexpr std::size_t kMostImportNoteBytes =
    15 + static_cast<std::size_t>(kLastListNumber) * kLongestNotedLine + 4;

// Whether every name the lists give is one the import itself makes: each list's name a list
// name (RUSS + a number the prompt takes + .DAT) and each copy a scratch name, none twice.
bool namesOnlyWhatAnImportMakes(const std::vector<NotedList>& lists, std::string& stranger);

// Under the folder's exclusive lock, after the rewrites' recovery and before stale scratch
// files are removed: a note left by an import that was killed is undone. A list written over
// that holds what the import wrote gets its old bytes back from its copy (by the rewrite); a
// new list that holds what the import wrote is removed; a list that holds anything else was
// written by someone else since and is left alone. Then each copy that holds the old bytes
// goes, and the note last. A kill at any step leaves the note, and the next time goes on.
// Only a plain file of the note's exact name, at most kMostImportNoteBytes long, that reads as
// a whole note naming only what an import makes (namesOnlyWhatAnImportMakes) is acted on;
// anything else of that name (a folder, a pipe, a link, a larger file, other text) is no
// import's: it is set aside under a name of its own, untouched, and nothing it names is. The
// lines to tell the user (what was set aside, and why) are added to `notices`. Never raises
// but for a stop by a signal (77).
void recoverInterruptedImport(Console& console, std::vector<std::string>& notices);

// Whether an import's note waits to be undone (a file recoverInterruptedImport would act on):
// a command that only reads refuses then.
bool importPending(Console& console);

// The name a file of the note's name that is no note is set aside under, with the first free n.
std::string setAsideNoteName(int n);

}  // namespace quillow
