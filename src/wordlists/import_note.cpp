// The import's note: its text, its making, and the undoing of an import that was killed.
#include "wordlists/import_note.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "console/errors.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/list_file_name.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/whole_file.h"

namespace quillow {

namespace {

constexpr const char* kNoteHeading = "Quillow import";
constexpr const char* kNoteEnd = "end";

void writeFingerprint(std::ostream& out, const Fingerprint& print) {
  out << '\t' << print.bytes << '\t' << print.hash;
}

bool readFingerprint(std::istream& in, Fingerprint& print) {
  return static_cast<bool>(in >> print.bytes >> print.hash);
}

void check(int hostResult) {
  if (hostResult != 0) raiseError(errorNumberForHostError(hostResult));
}

// What stands at the note's exact name: nothing, a note to act on, or something else (`why`
// says what). Reads at most kMostImportNoteBytes of it, and nothing of a file that is no
// plain file or is larger.
enum class NoteFound { None, Note, NoNote };

NoteFound foundNote(HostFiles& host, std::vector<NotedList>& lists, std::string& why) {
  HostFileFacts facts;
  check(host.lookUp(kImportNoteName, facts));
  if (facts.kind == HostFileKind::Missing) return NoteFound::None;
  if (facts.kind != HostFileKind::Regular) {
    why = "it is " + notPlainFileText(facts.kind) + ", not the note of an import";
    return NoteFound::NoNote;
  }
  int handle = -1;
  check(host.open(kImportNoteName, HostOpenMode::Read, handle));
  std::uint64_t size = 0;
  int result = host.size(handle, size);
  std::string text;
  if (result == 0 && size <= kMostImportNoteBytes) result = host.readAll(handle, text);
  host.close(handle);
  check(result);
  if (size > kMostImportNoteBytes || text.size() > kMostImportNoteBytes) {
    why = "it holds " + std::to_string(std::max<std::uint64_t>(size, text.size())) +
          " bytes, more than the note of an import ever does";
    return NoteFound::NoNote;
  }
  const std::optional<std::vector<NotedList>> read = readImportNote(text);
  if (!read) {
    why = "it does not read as the note of an import";
    return NoteFound::NoNote;
  }
  std::string stranger;
  if (!namesOnlyWhatAnImportMakes(*read, stranger)) {
    why = "it names " + stranger + ", which no import writes";
    return NoteFound::NoNote;
  }
  lists = *read;
  return NoteFound::Note;
}

// The file of the note's name, no import's, given a name of its own (never over another file):
// the line that says so, or what to remove when the folder will not take it.
std::string setAside(HostFiles& host, const std::string& why) {
  constexpr int kTries = 1000;
  int result = EEXIST;
  std::string aside;
  for (int n = 1; n <= kTries && result == EEXIST; ++n) {
    aside = setAsideNoteName(n);
    result = host.renameNoReplace(kImportNoteName, aside);
  }
  if (result == kHostStoppedBySignal) check(result);
  if (result == 0 && host.flushFolder(aside) == kHostStoppedBySignal) check(kHostStoppedBySignal);
  const std::string what = std::string(kImportNoteName) + " in " + host.folderName();
  if (result != 0) {
    return "Quillow left " + what + " alone: " + why + "; it cannot be set aside (" +
           std::strerror(result) + "): remove it.";
  }
  return "Quillow set " + what + " aside as " + aside + ": " + why + ".";
}

// The folder's names once, by name in upper case: what the recovery acts on is found there,
// and then reached by its full path, which needs no listing of the folder again.
struct FolderNames {
  std::string folder;  // with its slash
  std::multimap<std::string, std::string> byUpperName;

  explicit FolderNames(HostFiles& host) : folder(host.folderName() + "/") {
    std::vector<HostEntry> entries;
    check(host.listNames(entries));
    for (HostEntry& entry : entries) {
      if (entry.plainFile) byUpperName.emplace(upperCase(entry.name), std::move(entry.name));
    }
  }
  // The full path of the one plain file that stands for the name, case aside; nothing when
  // none does, or when two do (which of them the import wrote is not known).
  std::optional<std::string> pathOf(const std::string& name) const {
    const auto [first, last] = byUpperName.equal_range(upperCase(name));
    if (first == last || std::next(first) != last) return std::nullopt;
    return folder + first->second;
  }
  // The full path of a copy, which the import names exactly, when it is a plain file of its
  // own (never a link).
  std::optional<std::string> copyPath(HostFiles& host, const std::string& name) const {
    const auto [first, last] = byUpperName.equal_range(upperCase(name));
    for (auto it = first; it != last; ++it) {
      if (it->second != name) continue;
      HostFileFacts facts;
      check(host.lookUp(folder + name, facts));
      if (facts.kind == HostFileKind::Regular) return folder + name;
    }
    return std::nullopt;
  }
};

// The list written over gets its old bytes back, when it holds what the import wrote and its
// copy holds the old bytes.
void putBackFromCopy(Console& console, const FolderNames& names, const NotedList& list,
                     ScratchSearch& search) {
  if (list.before == list.written) return;
  const std::optional<std::string> path = names.pathOf(list.name);
  const std::optional<std::string> copy = names.copyPath(console.files().host(), list.copy);
  if (!path || !copy || fingerprintOf(readWholeFile(console, *path)) != list.written) return;
  const std::string old = readWholeFile(console, *copy);
  if (fingerprintOf(old) == list.before) rewriteListBytes(console, *path, old, &search);
}

// The new list goes, when it holds what the import wrote.
void removeIfWritten(Console& console, const FolderNames& names, const NotedList& list) {
  const std::optional<std::string> path = names.pathOf(list.name);
  if (path && fingerprintOf(readWholeFile(console, *path)) == list.written) {
    console.RemoveFile(*path);
  }
}

// The copy goes, when it holds the old bytes it was made with.
void removeCopy(Console& console, const FolderNames& names, const NotedList& list) {
  const std::optional<std::string> copy = names.copyPath(console.files().host(), list.copy);
  if (copy && fingerprintOf(readWholeFile(console, *copy)) == list.before) {
    console.RemoveFile(*copy);
  }
}

}  // namespace

Fingerprint fingerprintOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return {bytes.size(), hash};
}

std::string importNoteText(const std::vector<NotedList>& lists) {
  std::ostringstream out;
  out << kNoteHeading << '\n';
  for (const NotedList& list : lists) {
    if (list.copy.empty()) {
      out << "new\t" << list.name;
    } else {
      out << "over\t" << list.name << '\t' << list.copy;
      writeFingerprint(out, list.before);
    }
    writeFingerprint(out, list.written);
    out << '\n';
  }
  out << kNoteEnd << '\n';
  return out.str();
}

std::optional<std::vector<NotedList>> readImportNote(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kNoteHeading) return std::nullopt;
  std::vector<NotedList> lists;
  while (std::getline(in, line)) {
    if (line == kNoteEnd) return in.peek() == EOF ? std::optional(lists) : std::nullopt;
    std::istringstream fields(line);
    std::string kind;
    NotedList list;
    if (!(fields >> kind >> list.name)) return std::nullopt;
    if (kind == "over") {
      if (!(fields >> list.copy) || !readFingerprint(fields, list.before)) return std::nullopt;
    } else if (kind != "new") {
      return std::nullopt;
    }
    if (!readFingerprint(fields, list.written)) return std::nullopt;
    std::string rest;
    if (fields >> rest) return std::nullopt;
    lists.push_back(list);
  }
  return std::nullopt;  // no last line: not whole
}

bool namesOnlyWhatAnImportMakes(const std::vector<NotedList>& lists, std::string& stranger) {
  std::set<std::string> seen;
  for (const NotedList& list : lists) {
    const std::optional<std::string> number = listNumberTextOf(list.name);
    if (!number || !isAcceptedNumberText(*number) || !seen.insert(upperCase(list.name)).second) {
      stranger = list.name;
      return false;
    }
    if (!list.copy.empty() &&
        (!isScratchName(list.copy) || !seen.insert(upperCase(list.copy)).second)) {
      stranger = list.copy;
      return false;
    }
  }
  return true;
}

std::string setAsideNoteName(int n) {
  return "QUILLOW-NOT-A-NOTE-" + std::to_string(n) + ".IMPORT";
}

void recoverInterruptedImport(Console& console, std::vector<std::string>& notices) {
  try {
    HostFiles& host = console.files().host();
    std::vector<NotedList> lists;
    std::string why;
    const NoteFound found = foundNote(host, lists, why);
    if (found == NoteFound::None) return;
    if (found == NoteFound::NoNote) {
      notices.push_back(setAside(host, why));
      return;
    }
    const FolderNames names(host);
    ScratchSearch search;  // past the copies once, not again for each list put back
    // Every list back before any copy goes: a kill in between finds the copies still there.
    for (const NotedList& list : lists) {
      if (list.copy.empty()) {
        removeIfWritten(console, names, list);
      } else {
        putBackFromCopy(console, names, list, search);
      }
    }
    for (const NotedList& list : lists) {
      if (!list.copy.empty()) removeCopy(console, names, list);
    }
    console.RemoveFile(names.folder + kImportNoteName);
  } catch (const ErrorRaised& raised) {
    passOver(raised);  // the note stays, and the next time goes on with it
  }
}

bool importPending(Console& console) {
  std::vector<NotedList> lists;
  std::string why;
  return foundNote(console.files().host(), lists, why) == NoteFound::Note;
}

}  // namespace quillow
