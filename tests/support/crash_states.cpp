// The crash model: pending bytes and names, the states a crash may leave, and the host files
// that keep the model in step with the real folder.
#include "crash_states.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "harness.h"

namespace quillow::testing {

namespace {

// A backslash in the bytes passes through unchanged, so the text is for reading and cannot be
// turned back into bytes for certain.
std::string printable(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and index in front of the hex
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      text += c;
    } else {
      static const char* const hex = "0123456789abcdef";
      text += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
    }
  }
  return text;
}

void place(std::string& bytes, std::uint64_t at, std::string_view written) {
  const auto offset = static_cast<std::size_t>(at);
  // A write past the end fills the gap with zero bytes: "xy" at 4 in "ab" gives "ab", two zeros,
  // "xy". Without this, replace would throw for an offset past the end.
  if (bytes.size() < offset + written.size()) bytes.resize(offset + written.size(), '\0');
  bytes.replace(offset, written.size(), written);
}

void applyChange(std::string& bytes, const PendingBytes& change) {
  if (change.cut) {
    // A cut past the end lengthens the file with zero bytes.
    bytes.resize(static_cast<std::size_t>(change.at), '\0');
  } else {
    place(bytes, change.at, change.bytes);
  }
}

void applyChange(Names& names, const PendingName& change) {
  if (change.creation) {
    names[change.path] = change.entry;
    return;
  }
  const auto was = names.find(change.path);
  if (was == names.end()) return;
  // The entry is copied before the erase, which ends the iterator's life. Erasing before the new
  // name is set also lets a move onto the same name keep it.
  const NameEntry entry = was->second;
  names.erase(was);
  if (!change.newPath.empty()) names[change.newPath] = entry;
}

// Every content a crash may leave in the file: its durable bytes, then each pending change
// in order, a write kept up to each of its bytes.
std::vector<std::string> keptBytes(const StoredFile& file) {
  // With "ab" durable, then a cut to 0 and a write of "xy" at 0, the versions are "ab", "", "x"
  // and "xy". Contents that come up twice are listed once.
  std::vector<std::string> versions = {file.durable};
  std::set<std::string> seen = {file.durable};
  std::string bytes = file.durable;
  const auto keep = [&](const std::string& version) {
    if (seen.insert(version).second) versions.push_back(version);
  };
  for (const PendingBytes& change : file.pending) {
    if (change.cut) {
      applyChange(bytes, change);
      keep(bytes);
      continue;
    }
    for (std::size_t kept = 1; kept <= change.bytes.size(); ++kept) {
      // Each version starts from the bytes with all earlier changes whole, so a later write never
      // lies over a half-kept earlier one. Bytes beyond the kept part stay what they were.
      std::string version = bytes;
      place(version, change.at, std::string_view(change.bytes).substr(0, kept));
      keep(version);
    }
    applyChange(bytes, change);
  }
  return versions;
}

}  // namespace

std::string folderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Files are numbered anew in the order their names come up, so the model's own numbers do not
// matter. Two names of one file still share a number, which tells a hard link from a copy. The
// length before the content keeps a content with line ends from reading like further names.
std::string CrashState::fingerprint() const {
  std::map<int, int> numbering;
  std::string text;
  for (const auto& [path, entry] : names) {
    text += path + "=";
    if (entry.file < 0) {
      text += "->" + entry.linkTo + "\n";
      continue;
    }
    const auto [it, first] = numbering.emplace(entry.file, static_cast<int>(numbering.size()));
    const std::string& content = bytes.at(entry.file);
    text += "#" + std::to_string(it->second) + ":" + std::to_string(content.size()) + ":" +
            content + "\n";
  }
  return text;
}

// The folder must be empty, since making a link fails where the name is already taken.
void CrashState::makeIn(const std::string& root) const {
  namespace fs = std::filesystem;
  std::map<int, fs::path> firstName;
  for (const auto& [path, entry] : names) {
    const fs::path full = fs::path(root) / path;
    fs::create_directories(full.parent_path());
    if (entry.file < 0) {
      // The link's text is stored as it is; its target may be made later in the loop or not exist
      // at all.
      fs::create_symlink(entry.linkTo, full);
    } else if (const auto first = firstName.find(entry.file); first != firstName.end()) {
      fs::create_hard_link(first->second, full);
    } else {
      // Only the first name of a file is written. Later ones are linked to it, so that a write
      // through one name shows through the others.
      writeFile(full, bytes.at(entry.file));
      firstName[entry.file] = full;
    }
  }
}

std::string CrashState::describe() const {
  std::string text;
  for (const auto& [path, entry] : names) {
    text += "  " + path;
    if (entry.file < 0) {
      text += " -> " + entry.linkTo + "\n";
    } else {
      const std::string& content = bytes.at(entry.file);
      text += " [file " + std::to_string(entry.file) + ", " + std::to_string(content.size()) +
              " bytes] " + printable(content) + "\n";
    }
  }
  return text;
}

void DiskModel::addFile(const std::string& path, std::string bytes) {
  const int number = nextFile_++;
  files_[number] = StoredFile{bytes, {}, bytes};
  durable_[path] = current_[path] = NameEntry{number, ""};
}

void DiskModel::addLink(const std::string& path, std::string linkTo) {
  durable_[path] = current_[path] = NameEntry{-1, std::move(linkTo)};
}

void DiskModel::addSecondName(const std::string& path, const std::string& existing) {
  // The copied entry carries the same file number, so both names share bytes and pending changes.
  // The existing name must have been added before, or at() throws.
  durable_[path] = current_[path] = current_.at(existing);
}

// A link whose target is missing gives the target's path, which is where opening it for writing
// makes the file. Only the last part of a path is looked up as a link, not its folders.
std::string DiskModel::resolvedPath(const std::string& path) const {
  std::string at = path;
  // The limit ends a ring of links. The path returned is then still a link, and fileAt gives -1
  // for it.
  for (int hops = 0; hops < 40; ++hops) {
    const auto entry = current_.find(at);
    if (entry == current_.end() || entry->second.file >= 0) return at;
    // The link's text counts from the link's own folder. Normalizing turns "shared/../A.DAT" into
    // "A.DAT", the form the names are kept in.
    at = (std::filesystem::path(folderOfPath(at)) / entry->second.linkTo)
             .lexically_normal()
             .generic_string();
  }
  return at;
}

int DiskModel::fileAt(const std::string& path) const {
  const auto entry = current_.find(resolvedPath(path));
  return entry == current_.end() ? -1 : entry->second.file;
}

// Name and bytes are pending apart: the name in its folder, the bytes in the file. A crash may
// therefore leave the name with an empty file.
int DiskModel::create(const std::string& path) {
  const int number = nextFile_++;
  files_[number] = StoredFile{};
  const PendingName change{path, "", NameEntry{number, ""}, true};
  applyChange(current_, change);
  pending_[folderOfPath(path)].push_back(change);
  return number;
}

void DiskModel::write(int file, std::uint64_t at, std::string_view bytes) {
  StoredFile& stored = files_.at(file);
  stored.pending.push_back(PendingBytes{false, at, std::string(bytes)});
  applyChange(stored.current, stored.pending.back());
}

void DiskModel::cut(int file, std::uint64_t length) {
  StoredFile& stored = files_.at(file);
  stored.pending.push_back(PendingBytes{true, length, ""});
  applyChange(stored.current, stored.pending.back());
}

void DiskModel::flushFile(int file) {
  StoredFile& stored = files_.at(file);
  // Only the bytes become durable here. A new file's name still waits for flushFolder.
  stored.durable = stored.current;
  stored.pending.clear();
}

void DiskModel::move(const std::string& from, const std::string& to) {
  // Pending changes are kept per folder, and one change stands in one folder's list, so a move
  // across two folders has no place in the model.
  if (folderOfPath(from) != folderOfPath(to))
    throw std::logic_error("a move between folders: " + from + " to " + to);
  const PendingName change{from, to, {}, false};
  applyChange(current_, change);
  pending_[folderOfPath(from)].push_back(change);
}

// The file stays in files_, because the durable names may lead to it until the folder is flushed.
void DiskModel::remove(const std::string& path) {
  const PendingName change{path, "", {}, false};
  applyChange(current_, change);
  pending_[folderOfPath(path)].push_back(change);
}

void DiskModel::flushFolder(const std::string& folder) {
  const auto pending = pending_.find(folder);
  if (pending == pending_.end()) return;
  // The changes are replayed on the durable names rather than copying the current ones, which
  // would also make other folders' pending names durable.
  for (const PendingName& change : pending->second) applyChange(durable_, change);
  pending_.erase(pending);
}

// The choices multiply: two pending changes in one folder give 3 sets of names, one more in
// another folder makes 6. Each set is then combined with every kept content of the files it names.
std::vector<CrashState> DiskModel::crashStates() const {
  // The names: for each folder, its pending changes kept up to some point.
  std::vector<Names> nameChoices = {durable_};
  for (const auto& [folder, changes] : pending_) {
    std::vector<Names> next;
    for (const Names& names : nameChoices) {
      Names kept = names;
      next.push_back(kept);
      for (const PendingName& change : changes) {
        applyChange(kept, change);
        next.push_back(kept);
      }
    }
    nameChoices = std::move(next);
  }
  std::vector<CrashState> states;
  for (const Names& names : nameChoices) {
    // A set takes a file with two names once, so both names show the same content. Files that no
    // name leads to are left out.
    std::set<int> reached;
    for (const auto& [path, entry] : names)
      if (entry.file >= 0) reached.insert(entry.file);
    // Starting from one state without bytes gives a result even when no file is named. Files with
    // 3 and 4 versions then give 12 states.
    std::vector<CrashState> partial = {CrashState{names, {}}};
    for (const int number : reached) {
      std::vector<CrashState> next;
      for (const std::string& version : keptBytes(files_.at(number))) {
        for (CrashState state : partial) {
          state.bytes[number] = version;
          next.push_back(std::move(state));
        }
      }
      partial = std::move(next);
    }
    states.insert(states.end(), partial.begin(), partial.end());
  }
  return states;
}

RecordingFiles::RecordingFiles(HostFiles& inner, std::string root, DiskModel start)
    : ForwardingFiles(inner),
      root_(std::filesystem::weakly_canonical(root).string()),
      model_(std::move(start)) {
  moment("the start");
}

std::string RecordingFiles::pathOf(const std::string& name) const {
  // The slash in the comparison keeps "/tmp/ab/X" from passing as a path under the root "/tmp/a".
  // A name not under the root is returned as it is.
  if (name.rfind(root_ + "/", 0) == 0) return name.substr(root_.size() + 1);
  return name;
}

void RecordingFiles::moment(std::string step) {
  // The whole model is copied, and its step is added beside it, so one index serves both lists.
  moments_.push_back(model_);
  steps_.push_back(std::move(step));
}

int RecordingFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  const int result = inner().open(name, mode, handle);
  if (result != 0) return result;
  const std::string path = pathOf(name);
  int file = model_.fileAt(path);
  if (mode == HostOpenMode::Read) {
    // Reading changes nothing (the blank picture file outside the folder is no file of it).
  } else if (file < 0) {
    // Opening a link without a target makes the file where the link points, not under the link's
    // name.
    file = model_.create(model_.resolvedPath(path));
    moment("create " + path);
  } else if (mode == HostOpenMode::Write || mode == HostOpenMode::WriteNoLink) {
    // The cut is pending like a write, so a crash may still leave the old content. Opening an
    // existing file to append changes nothing and records no moment.
    model_.cut(file, 0);
    moment("open " + path + " to write it anew (cut to 0 bytes)");
  }
  open_[handle] = OpenFile{path, file, mode == HostOpenMode::Append, 0};
  return 0;
}

int RecordingFiles::write(int handle, std::string_view bytes) {
  const int result = inner().write(handle, bytes);
  if (result != 0) return result;
  OpenFile& opened = open_.at(handle);
  const std::uint64_t at =
      opened.appending ? model_.file(opened.file).current.size() : opened.position;
  model_.write(opened.file, at, bytes);
  opened.position = at + bytes.size();
  moment("write " + opened.path + " " + std::to_string(bytes.size()) + " bytes at " +
         std::to_string(at));
  return 0;
}

int RecordingFiles::truncate(int handle, std::uint64_t bytes) {
  const int result = inner().truncate(handle, bytes);
  if (result != 0) return result;
  OpenFile& opened = open_.at(handle);
  model_.cut(opened.file, bytes);
  opened.position = bytes;
  moment("cut " + opened.path + " to " + std::to_string(bytes) + " bytes");
  return 0;
}

int RecordingFiles::flush(int handle) {
  const int result = inner().flush(handle);
  if (result != 0) return result;
  const OpenFile& opened = open_.at(handle);
  model_.flushFile(opened.file);
  moment("flush " + opened.path);
  return 0;
}

int RecordingFiles::flushFolder(const std::string& name) {
  const int result = inner().flushFolder(name);
  if (result != 0) return result;
  // The name is a path inside the folder; its last part is dropped, so "shared/REAL1.LST" flushes
  // "shared".
  const std::string folder = folderOfPath(pathOf(name));
  model_.flushFolder(folder);
  moment("flush the folder " + (folder.empty() ? std::string("(the working folder)") : folder));
  return 0;
}

int RecordingFiles::close(int handle) {
  // Closing flushes nothing and is no moment: pending bytes stay pending. The entry goes even when
  // the host's close fails.
  open_.erase(handle);
  return inner().close(handle);
}

int RecordingFiles::moved(int result, const std::string& from, const std::string& to) {
  if (result != 0) return result;
  // Names are not resolved here, so renaming a link moves the link itself and leaves its target
  // alone.
  model_.move(pathOf(from), pathOf(to));
  moment("rename " + pathOf(from) + " to " + pathOf(to));
  return 0;
}

int RecordingFiles::renameNoReplace(const std::string& from, const std::string& to) {
  // The host decides whether the new name is free. If it refuses, moved() records nothing, so the
  // model needs only one kind of move.
  return moved(inner().renameNoReplace(from, to), from, to);
}

int RecordingFiles::renameReplace(const std::string& from, const std::string& to) {
  return moved(inner().renameReplace(from, to), from, to);
}

int RecordingFiles::remove(const std::string& name) {
  const int result = inner().remove(name);
  if (result != 0) return result;
  model_.remove(pathOf(name));
  moment("remove " + pathOf(name));
  return 0;
}

}  // namespace quillow::testing
