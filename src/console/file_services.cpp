// File channels: the sequential files, fields, renames and listings of the program.
#include "console/file_services.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "console/errors.h"

namespace quillow {

// Gives the program numbered file channels on top of the host's files. A program name is first
// turned into the host's spelling by HostName, then the host does the operation, and check turns a
// non-zero host result into a raised error number. An input file is read whole when it is opened,
// so its fields are cut from memory by scanField while the channel keeps the position; output goes
// straight to the host handle. Renames, replacements and removals are followed by a flush of the
// folder. Channels live in one map, from which a close of any form removes them.
std::string upperCase(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // The form with both ends also compares the lengths, so "RUSS1" and "RUSS10" differ and neither
  // range is overrun. The casts matter because toupper takes no negative value other than EOF.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

namespace {

bool matchPart(const std::string& text, const std::string& pattern) {
  // '*' matches the rest of the part, '?' one character (or none at the end), as DOS does.
  std::size_t i = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    // What follows the star in the pattern is not looked at: "A*B" matches "AXC" as well.
    if (pattern[p] == '*') return true;
    if (pattern[p] == '?') {
      if (i < text.size()) ++i;
      continue;
    }
    if (i >= text.size() || pattern[p] != text[i]) return false;
    ++i;
  }
  // Text left over is a mismatch: "RUSS?" takes "RUSS" and "RUSS5" but not "RUSS12".
  return i == text.size();
}

void splitName(const std::string& name, std::string& stem, std::string& extension) {
  // Splits at the first dot, so "A.B.C" gives "A" and "B.C". Without a dot the whole name is the
  // stem and the extension is empty.
  const auto dot = name.find('.');
  stem = name.substr(0, dot);
  extension = dot == std::string::npos ? "" : name.substr(dot + 1);
}

}  // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
  std::string stem, extension, patternStem, patternExtension;
  splitName(upperCase(name), stem, extension);
  splitName(upperCase(pattern), patternStem, patternExtension);
  // Names that do not fit eight and three characters, or have a second dot, match no pattern, not
  // even "*.*". ListFileLines relies on this when it pads the parts to their columns.
  if (stem.size() > 8 || extension.size() > 3 || extension.find('.') != std::string::npos) {
    return false;
  }
  // The parts are matched separately, so the pattern "*" has an empty extension and finds only
  // names without one; "*.*" finds both sorts.
  return matchPart(stem, patternStem) && matchPart(extension, patternExtension);
}

FileServices::~FileServices() { CloseAll(); }

void FileServices::check(int hostResult) {
  if (hostResult != 0) raiseError(errorNumberForHostError(hostResult));
}

// Finds the host's own spelling of a name without regard to letter case: with russ5.dat in the
// folder, "RUSS5.DAT" gives "russ5.dat". A name that is not there comes back in upper case, which
// is how a new file gets its spelling. The folder is listed anew at each call, so a changed folder
// is seen.
std::string FileServices::HostName(const std::string& name) {
  // A path (the blank picture file in another folder) is taken as it stands.
  if (name.find('/') != std::string::npos) return name;
  std::vector<HostEntry> entries;
  check(host_->listNames(entries));
  // Whatever the name holds (a pipe, a folder), it is the one the program name stands for,
  // so it is refused rather than joined by a second file of another letter case.
  // Two names of that spelling (russ5.dat and Russ5.Dat) stand for one list: choosing either
  // would show one file's pairs for both, or write one and leave the other.
  const HostEntry* found = nullptr;
  for (const HostEntry& existing : entries) {
    if (!equalIgnoringCase(existing.name, name)) continue;
    // The loop runs on after the first match so that a second one is noticed.
    if (found != nullptr) raiseError(error::kTwoFilesForOneName);
    found = &existing;
  }
  return found != nullptr ? found->name : upperCase(name);
}

std::vector<std::string> FileServices::FileNames() {
  std::vector<HostEntry> entries;
  check(host_->listNames(entries));
  std::vector<std::string> names;
  for (HostEntry& entry : entries) {
    if (entry.plainFile) names.push_back(std::move(entry.name));
  }
  return names;
}

FileServices::Channel& FileServices::channel(int number) {
  auto it = channels_.find(number);
  if (it == channels_.end()) raiseError(error::kBadFileNumber);
  return it->second;
}

const FileServices::Channel& FileServices::channel(int number) const {
  auto it = channels_.find(number);
  if (it == channels_.end()) raiseError(error::kBadFileNumber);
  return it->second;
}

void FileServices::OpenFile(const std::string& name, FileMode mode, int number) {
  // Checked before the host is touched, since opening for output on a number in use could already
  // have changed a file.
  if (channels_.count(number) != 0) raiseError(error::kFileAlreadyOpen);
  const std::string host = HostName(name);
  Channel opened;
  opened.name = host;
  opened.mode = mode;
  HostOpenMode hostMode = HostOpenMode::Read;
  switch (mode) {
    case FileMode::Input:
      hostMode = HostOpenMode::Read;
      break;
    case FileMode::Output:
      hostMode = HostOpenMode::Write;
      break;
    case FileMode::Append:
      hostMode = HostOpenMode::Append;
      break;
    case FileMode::OutputNoLink:
      hostMode = HostOpenMode::WriteNoLink;
      break;
    case FileMode::CreateNew:
      hostMode = HostOpenMode::CreateNew;
      break;
  }
  check(host_->open(host, hostMode, opened.handle));
  if (mode == FileMode::Input) {
    const int result = host_->readAll(opened.handle, opened.data);
    if (result != 0) {
      // The channel is not in the map yet, so nothing else would close this handle. It must be
      // closed before check raises the error of the read.
      host_->close(opened.handle);
      check(result);
    }
  }
  // The channel is recorded only now, after all that can fail on the host, so a failed open leaves
  // the number free. The new count tells this opening from an earlier one on the same number.
  opened.opening = ++openings_;
  channels_[number] = std::move(opened);
}

std::uint64_t FileServices::OpeningOf(int number) const {
  const auto it = channels_.find(number);
  return it == channels_.end() ? 0 : it->second.opening;
}

// Closes the channel only if it is still the opening the caller knew from OpeningOf. If the number
// was closed, or closed and opened again for another file, nothing happens. The result of the
// close is not raised.
void FileServices::CloseOpening(int number, std::uint64_t opening) {
  const auto it = channels_.find(number);
  if (it == channels_.end() || it->second.opening != opening) return;
  host_->close(it->second.handle);
  channels_.erase(it);
}

void FileServices::WriteText(int number, std::string_view text) {
  Channel& open = channel(number);
  if (open.mode == FileMode::Input) raiseError(error::kBadFileFormat);
  check(writeAllOrNothing(*host_, open.handle, text));
}

// Notes the size before the write and cuts the file back to it on failure: if 10 of 40 bytes reach
// a file of 100, it is cut from 110 to 100. This undoes the write only where the bytes go to the
// end of the file. The caller gets the error of the write, not that of the truncate.
int writeAllOrNothing(HostFiles& host, int handle, std::string_view bytes) {
  std::uint64_t before = 0;
  if (const int sized = host.size(handle, before); sized != 0) return sized;
  const int result = host.write(handle, bytes);
  if (result != 0) host.truncate(handle, before);
  return result;
}

void FileServices::FlushFile(int number) { check(host_->flush(channel(number).handle)); }

// Reads one field from the given offset and says where the next begins. Spaces and line ends
// before a field are skipped, so a blank line is no field, but a comma standing at once gives an
// empty one. The text itself is not changed, and found stays false when nothing but blanks is
// left.
FieldScan scanField(std::string_view data, std::size_t at) {
  auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
  FieldScan scan;
  while (at < data.size() && (data[at] == ' ' || isLineEnd(data[at]))) ++at;
  if (at >= data.size()) {
    scan.next = at;
    return scan;
  }
  scan.found = true;
  auto consumeDelimiter = [&] {
    if (at >= data.size()) return;
    if (data[at] == ',' || data[at] == '\n') {
      ++at;
      scan.delimited = true;
    } else if (data[at] == '\r') {
      ++at;
      // CR and LF together are one delimiter; CR alone counts as one as well.
      if (at < data.size() && data[at] == '\n') ++at;
      scan.delimited = true;
    }
  };
  // Inside quotes, commas, line ends and spaces belong to the field: from "A, B" ,C the field is
  // A, B and the next scan starts at C. Without a closing quote the field takes all the rest of
  // the data and openQuote is set.
  if (data[at] == '"') {
    const std::size_t close = data.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? data.size() : close;
    scan.field = std::string(data.substr(at + 1, end - at - 1));
    scan.openQuote = close == std::string_view::npos;
    at = scan.openQuote ? data.size() : close + 1;
    while (at < data.size() && data[at] == ' ') ++at;
    // Other text right after the closing quote is left for the next scan, and delimited stays
    // false.
    consumeDelimiter();
    scan.next = at;
    return scan;
  }
  const std::size_t start = at;
  while (at < data.size() && data[at] != ',' && !isLineEnd(data[at])) ++at;
  scan.field = std::string(data.substr(start, at - start));
  while (!scan.field.empty() && scan.field.back() == ' ') scan.field.pop_back();
  consumeDelimiter();
  scan.next = at;
  return scan;
}

std::string FileServices::ReadField(int number) {
  Channel& open = channel(number);
  FieldScan scan = scanField(open.data, open.position);
  // The position moves on even when no field was found, so after the error the channel stands at
  // the end of its data.
  open.position = scan.next;
  if (!scan.found) raiseError(error::kInputPastEnd);
  return std::move(scan.field);
}

bool FileServices::AtEndOfFile(int number) const {
  const Channel& open = channel(number);
  // A channel opened for writing has no data to read and counts as being at its end.
  if (open.mode != FileMode::Input) return true;
  return open.position >= open.data.size();
}

void FileServices::CloseAll() {
  // Results of the closes are passed over: one failure must not keep the other handles open, and
  // the destructor, which calls this, must not throw.
  for (auto& [number, open] : channels_) host_->close(open.handle);
  channels_.clear();
}

void FileServices::CloseFile(int number) {
  const int handle = channel(number).handle;
  // The channel goes before the close is checked, so the number is free again even when the close
  // fails and raises. The handle is copied first because the erase destroys its channel.
  channels_.erase(number);
  check(host_->close(handle));
}

FileServices::HostNames FileServices::RenameNames(const std::string& oldName,
                                                  const std::string& newName) {
  HostNames names;
  names.from = HostName(oldName);
  names.to = HostName(newName);
  // A plain name must name a plain file of the folder; a path is the host's to find.
  if (names.from.find('/') == std::string::npos) {
    const std::vector<std::string> plain = FileNames();
    // An exact comparison is enough, as HostName has already returned the folder's own spelling. A
    // folder or a pipe of that name is not in the list of plain files and so gives "file not
    // found".
    const bool oldExists = std::any_of(plain.begin(), plain.end(),
                                       [&](const std::string& n) { return n == names.from; });
    if (!oldExists) raiseError(error::kFileNotFound);
  }
  return names;
}

FileServices::HostNames FileServices::ReplaceNames(const std::string& source,
                                                   const std::string& target) {
  HostNames names;
  // The target is resolved first, so if both names are ambiguous the error raised comes from the
  // target.
  names.to = HostName(target);
  names.from = HostName(source);
  return names;
}

void FileServices::RenameFile(const std::string& oldName, const std::string& newName) {
  const HostNames names = RenameNames(oldName, newName);
  check(host_->renameNoReplace(names.from, names.to));
  // Reached only after the rename succeeded. An error raised here therefore means that the new
  // name is in place but the flush failed.
  check(host_->flushFolder(names.to));
}

void FileServices::ReplaceFile(const std::string& source, const std::string& target) {
  const HostNames names = ReplaceNames(source, target);
  check(host_->renameReplace(names.from, names.to));
  check(host_->flushFolder(names.to));
}

void FileServices::RemoveFile(const std::string& name) {
  // The spelling is kept for the flush: once the file is removed, HostName would no longer find
  // it.
  const std::string host = HostName(name);
  check(host_->remove(host));
  check(host_->flushFolder(host));
}

bool FileServices::FileExists(const std::string& name) {
  const std::vector<std::string> names = FileNames();
  // Only plain files count, so a folder of this name gives false, though HostName would still find
  // it.
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return equalIgnoringCase(n, name); });
}

std::vector<std::string> FileServices::ListFileLines(const std::string& pattern) {
  const std::vector<std::string> names = FileNames();
  std::vector<std::string> matching;
  for (const std::string& name : names) {
    if (matchesPattern(name, pattern)) matching.push_back(upperCase(name));
  }
  if (matching.empty()) raiseError(error::kFileNotFound);
  // Directory order on the host is arbitrary; names are listed in a stable order instead.
  std::sort(matching.begin(), matching.end());
  std::uint64_t free = 0;
  check(host_->freeSpace(free));

  std::vector<std::string> lines;
  std::string folder = host_->folderName();
  // Keeps the last 79 characters, the end of the path being the part that tells folders apart.
  if (folder.size() > 79) folder = folder.substr(folder.size() - 79);
  lines.push_back(folder);
  std::string line;
  for (std::size_t i = 0; i < matching.size(); ++i) {
    std::string stem, extension;
    splitName(matching[i], stem, extension);
    // Both parts are within their widths already, so this only pads. With the dot and six spaces
    // an entry takes 18 columns: RUSS1.DAT has three spaces before its dot, and four entries fill
    // 72.
    stem.resize(8, ' ');
    extension.resize(3, ' ');
    line += stem + "." + extension + std::string(6, ' ');
    // A line is finished after four names or after the last one, so six names give a line of four
    // and a line of two.
    if (i % 4 == 3 || i + 1 == matching.size()) {
      lines.push_back(line);
      line.clear();
    }
  }
  lines.push_back(" " + std::to_string(free) + " Bytes free");
  return lines;
}

HostFileFacts FileServices::LookUpFile(const std::string& name) {
  HostFileFacts facts;
  check(host_->lookUp(HostName(name), facts));
  return facts;
}

std::string FileServices::RealPath(const std::string& name) {
  std::string real;
  check(host_->resolve(HostName(name), real));
  return real;
}

// An error other than EPERM from setOwner ends the work before the mode is touched.
int giveOwnerAndMode(HostFiles& host, int handle, const HostFileFacts& facts) {
  // Owner first: giving a file away may clear mode bits. Not being allowed to is no failure.
  const int owner = host.setOwner(handle, facts.owner, facts.group);
  if (owner != 0 && owner != EPERM) return owner;
  return host.setMode(handle, facts.mode);
}

void FileServices::GiveNewFileMode(int number) {
  check(host_->setMode(channel(number).handle, newFileMode()));
}

// Gives the whole of the data, whatever ReadField has used up. The view points into the channel,
// so it must not be used after the channel is closed.
std::string_view FileServices::InputBytes(int number) const {
  const Channel& open = channel(number);
  if (open.mode != FileMode::Input) raiseError(error::kBadFileFormat);
  return open.data;
}

std::size_t FileServices::LoadImageFile(const std::string& name, std::span<std::uint8_t> buffer) {
  int handle = -1;
  check(host_->open(HostName(name), HostOpenMode::Read, handle));
  std::string bytes;
  const int result = host_->readAll(handle, bytes);
  // Closed before the result is checked, so a failed read does not leave the handle open.
  host_->close(handle);
  check(result);
  if (bytes.empty() || static_cast<std::uint8_t>(bytes[0]) != 0xFD) {
    raiseError(error::kBadFileFormat);
  }
  std::size_t length = 0;
  if (bytes.size() >= 7) {
    // The length is stored low byte first: 0x80 followed by 0x3E gives 0x3E80, or 16000.
    length = static_cast<std::uint8_t>(bytes[5]) | (static_cast<std::uint8_t>(bytes[6]) << 8);
  }
  const std::size_t available = bytes.size() >= 7 ? bytes.size() - 7 : 0;
  // The stored length is only a claim, so the copy is also held to the bytes after the seven of
  // the header and to the room in the buffer. A length of 16000 with 500 bytes present copies at
  // most 500.
  const std::size_t copied = std::min({length, available, buffer.size()});
  if (copied > 0)
    std::copy_n(bytes.begin() + 7, copied, buffer.begin());  // none past a short header
  return copied;
}

}  // namespace quillow
