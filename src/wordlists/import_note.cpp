// The import's note: its text, its making, and the undoing of an import that was killed.
#include "wordlists/import_note.h"

#include <sstream>

#include "console/errors.h"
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

// A failure the recovery passes over (the next time settles it), but for a stop by a signal.
void passOver(const ErrorRaised& raised) {
  if (raised.number() == error::kStoppedBySignal) throw raised;
}

// The list written over gets its old bytes back, when it holds what the import wrote.
void putBackFromCopy(Console& console, const NotedList& list) {
  if (list.before == list.written || !console.files().FileExists(list.name)) return;
  if (fingerprintOf(readWholeFile(console, list.name)) != list.written) return;
  if (!console.files().FileExists(list.copy)) return;
  const std::string old = readWholeFile(console, list.copy);
  if (fingerprintOf(old) == list.before) rewriteListBytes(console, list.name, old);
}

// The new list goes, when it holds what the import wrote.
void removeIfWritten(Console& console, const NotedList& list) {
  if (!console.files().FileExists(list.name)) return;
  if (fingerprintOf(readWholeFile(console, list.name)) == list.written) {
    console.RemoveFile(list.name);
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

void putImportNote(Console& console, const std::vector<NotedList>& lists) {
  writeNewFile(console, kImportNoteName, importNoteText(lists));
}

void recoverInterruptedImport(Console& console) {
  try {
    FileServices& files = console.files();
    if (!files.FileExists(kImportNoteName)) return;
    // A link or another kind of file of that name was no import's: it is left alone.
    if (files.LookUpFile(kImportNoteName).kind != HostFileKind::Regular) return;
    const std::optional<std::vector<NotedList>> lists =
        readImportNote(readWholeFile(console, kImportNoteName));
    // The note is named only once it is whole, so a note that is not whole wrote nothing.
    if (lists) {
      // Every list back before any copy goes: a kill in between finds the copies still there.
      for (const NotedList& list : *lists) {
        if (list.copy.empty()) {
          removeIfWritten(console, list);
        } else {
          putBackFromCopy(console, list);
        }
      }
      for (const NotedList& list : *lists) {
        if (!list.copy.empty() && files.FileExists(list.copy)) console.RemoveFile(list.copy);
      }
    }
    console.RemoveFile(kImportNoteName);
  } catch (const ErrorRaised& raised) {
    passOver(raised);  // the note stays, and the next time goes on with it
  }
}

bool importPending(Console& console) { return console.files().FileExists(kImportNoteName); }

}  // namespace quillow
