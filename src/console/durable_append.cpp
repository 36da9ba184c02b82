// Appends that a crash cannot leave half done: a note on the disk before the bytes, removed
// after them, and the start-up check that cuts a file back to the length its note gives.
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/errors.h"
#include "console/file_services.h"

namespace quillow {

namespace {

// "<file>\n<length before>\n<byte count>\n<bytes>".
std::string noteText(const std::string& file, std::uint64_t length, std::string_view text) {
  return file + "\n" + std::to_string(length) + "\n" + std::to_string(text.size()) + "\n" +
         std::string(text);
}

struct AppendNote {
  std::string file;
  std::uint64_t length = 0;
  std::string bytes;
};

// A note read back; nothing when it is not whole (it was being written when the crash came,
// so the append it notes had not begun).
std::optional<AppendNote> parsedNote(const std::string& text) {
  const auto first = text.find('\n');
  const auto second = first == std::string::npos ? first : text.find('\n', first + 1);
  const auto third = second == std::string::npos ? second : text.find('\n', second + 1);
  if (third == std::string::npos) return std::nullopt;
  AppendNote note;
  note.file = text.substr(0, first);
  try {
    note.length = std::stoull(text.substr(first + 1, second - first - 1));
    const std::uint64_t count = std::stoull(text.substr(second + 1, third - second - 1));
    note.bytes = text.substr(third + 1);
    if (note.file.empty() || note.bytes.size() != count) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return note;
}

// Cuts back a list that holds part of the append of the note's text. True when the note has
// done its work (no list, or the list whole either way); false when the list could not be read
// or cut, so that the note stays for the next start.
bool settleAppend(HostFiles& host, const std::string& noteText,
                  const std::function<bool(std::string_view)>& mayCut) {
  const std::optional<AppendNote> note = parsedNote(noteText);
  int handle = -1;
  if (!note || note->file.find('/') != std::string::npos || !mayCut(note->file)) return true;
  if (host.open(note->file, HostOpenMode::Read, handle) != 0) return true;
  std::string now;
  const int got = host.readAll(handle, now);
  host.close(handle);
  if (got != 0) return false;
  // Part of the noted bytes after the old length, and not all of them: cut back.
  const std::size_t kept = now.size() > note->length ? now.size() - note->length : 0;
  const bool partOfTheAppend = kept > 0 && kept < note->bytes.size() &&
                               now.compare(note->length, kept, note->bytes, 0, kept) == 0;
  if (!partOfTheAppend) return true;
  if (host.open(note->file, HostOpenMode::Append, handle) != 0) return false;
  int cut = host.truncate(handle, note->length);
  if (cut == 0) cut = host.flush(handle);
  host.close(handle);
  return cut == 0;
}

}  // namespace

std::string appendNoteName(int n) { return "QUILLOW." + std::to_string(n) + ".ADD"; }

void FileServices::removeQuietly(const std::string& name) {
  if (host_->remove(name) == 0) host_->flushFolder(name);
}

std::string FileServices::writeAppendNote(const std::string& file, std::uint64_t length,
                                          std::string_view text) {
  int handle = -1;
  std::string name;
  for (int n = 1;; ++n) {
    name = appendNoteName(n);
    const int opened = host_->open(name, HostOpenMode::CreateNew, handle);
    if (opened == 0) break;
    if (opened != EEXIST || n == kScratchTries) check(opened);
  }
  int result = host_->write(handle, noteText(file, length, text));
  if (result == 0) result = host_->flush(handle);
  const int closed = host_->close(handle);
  if (result == 0) result = closed;
  if (result == 0) result = host_->flushFolder(name);
  if (result != 0) {
    removeQuietly(name);
    check(result);
  }
  return name;
}

void FileServices::WriteTextDurably(int number, std::string_view text) {
  Channel& open = channel(number);
  if (open.mode == FileMode::Input) raiseError(error::kBadFileFormat);
  std::uint64_t before = 0;
  check(host_->size(open.handle, before));
  const std::string note = writeAppendNote(open.name, before, text);
  int result = host_->write(open.handle, text);
  if (result == 0) result = host_->flush(open.handle);
  // Once the bytes are on the disk the note has done its work; a note that cannot be removed
  // counts as a failure, so that the bytes are there only when the call succeeds.
  if (result == 0) {
    result = host_->remove(note);
    if (result == 0) result = host_->flushFolder(note);
    if (result == 0) return;
  }
  host_->truncate(open.handle, before);
  host_->flush(open.handle);
  removeQuietly(note);
  check(result);
}

void FileServices::RecoverInterruptedAppends(const std::function<bool(std::string_view)>& mayCut) {
  std::vector<std::string> names;
  try {
    names = FileNames();
  } catch (const ErrorRaised& raised) {
    passOver(raised);
    return;
  }
  for (int n = 1; n <= kScratchTries; ++n) {
    const std::string name = appendNoteName(n);
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    int handle = -1;
    std::string text;
    if (host_->open(name, HostOpenMode::Read, handle) != 0) continue;
    std::uint64_t size = 0;
    int read = host_->size(handle, size);
    if (read == 0 && size <= kMostAppendNoteBytes) read = host_->readAll(handle, text);
    host_->close(handle);
    if (read != 0) continue;
    if (size > kMostAppendNoteBytes || settleAppend(*host_, text, mayCut)) removeQuietly(name);
  }
}

}  // namespace quillow
