// Finding, making and checking the folder of the lists, and moving the user's lists into theirs.
#include "frontends/lists_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "console/file_services.h"
#include "console/host_files.h"
#include "wordlists/directory_listing.h"
#include "wordlists/list_rewrite.h"

namespace quillow {

namespace {

namespace fs = std::filesystem;

// The folder as a full path, for every message about it: "." says nothing to a user.
std::string fullName(const std::string& folder) {
  std::error_code error;
  const fs::path full = fs::weakly_canonical(fs::absolute(folder, error), error);
  return error ? folder : full.string();
}

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share); empty when neither names one.
fs::path userDataFolder(std::string& why) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    why = "neither XDG_DATA_HOME nor HOME names a folder";
    return {};
  }
  return fs::path(home) / ".local" / "share";
}

// Makes every missing folder of the path with mode 0700, as the base directory rules say.
bool makeFolders(const fs::path& folder, std::string& why) {
  fs::path made;
  for (const auto& part : folder) {
    made /= part;
    std::error_code error;
    if (fs::exists(made, error)) continue;
    if (!fs::create_directory(made, error) && error) {
      why = made.string() + " cannot be made (" + error.message() + ")";
      return false;
    }
    fs::permissions(made, fs::perms::owner_all, error);
  }
  return true;
}

// Moves the lists an older version kept in `old` into `lists`, one rename each (never a copy,
// never over a name that is there), and says on `notes` what it moved and what it left.
void takeOverOldLists(const fs::path& old, const fs::path& lists, std::ostream& notes) {
  PosixHostFiles oldFiles(old.string());
  PosixHostFiles newFiles(lists.string());
  std::vector<HostEntry> oldEntries;
  std::vector<HostEntry> newEntries;
  if (oldFiles.listNames(oldEntries) != 0 || newFiles.listNames(newEntries) != 0) return;
  std::vector<std::string> newNames;
  for (const HostEntry& entry : newEntries) newNames.push_back(entry.name);
  int moved = 0;
  std::string lastMoved;
  for (const HostEntry& entry : oldEntries) {
    const OldListAction action = oldListAction(entry.name, newNames);
    if (action == OldListAction::Stay) continue;
    const std::string from = (old / entry.name).string();
    if (action == OldListAction::StayTaken) {
      notes << "Quillow left " << from << " where it was: " << lists.string()
            << " holds a file of that name.\n";
      continue;
    }
    const int failure = oldFiles.renameNoReplace(entry.name, (lists / entry.name).string());
    if (failure != 0) {
      notes << "Quillow left " << from << " where it was: it cannot be moved to "
            << lists.string() << " (" << std::strerror(failure) << ").\n";
      continue;
    }
    newNames.push_back(entry.name);
    lastMoved = entry.name;
    ++moved;
  }
  if (moved == 0) return;
  // Both names pushed to the disk: a power cut leaves each list in one folder or the other.
  newFiles.flushFolder(lastMoved);
  oldFiles.flushFolder(lastMoved);
  notes << "Quillow moved " << moved << (moved == 1 ? " file" : " files") << " of your lists from "
        << old.string() << " to " << lists.string() << ".\n";
}

// An append's note: appendNoteName(n) for some n.
bool isAppendNote(const std::string& name) {
  const std::string first = appendNoteName(0);
  const std::string head = first.substr(0, first.find('0'));
  const std::string tail = first.substr(first.find('0') + 1);
  if (name.size() <= head.size() + tail.size()) return false;
  const std::string number = name.substr(head.size(), name.size() - head.size() - tail.size());
  return name.compare(0, head.size(), head) == 0 &&
         name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
         number.find_first_not_of("0123456789") == std::string::npos;
}

// A list, or the copy a rewrite keeps of one.
bool isListOrItsCopy(const std::string& name) {
  const std::string suffix = kRewriteBackupSuffix;
  if (name.size() > suffix.size() && name.ends_with(suffix))
    return matchesPattern(name.substr(0, name.size() - suffix.size()), kVocabularyPattern);
  return matchesPattern(name, kVocabularyPattern);
}

}  // namespace

OldListAction oldListAction(const std::string& name, const std::vector<std::string>& newNames) {
  if (!isListOrItsCopy(name) && !isAppendNote(name)) return OldListAction::Stay;
  for (const std::string& taken : newNames) {
    if (equalIgnoringCase(taken, name)) return OldListAction::StayTaken;
  }
  return OldListAction::Move;
}

std::string userListsFolderName(std::string& why) {
  const fs::path data = userDataFolder(why);
  return data.empty() ? "" : (data / "quillow" / "lists").string();
}

std::string usableListsFolder(const CommandLine& line, std::string& why, std::ostream& notes) {
  std::string folder = ".";
  if (line.listsPlace == ListsPlace::Folder) folder = line.listsFolder;
  if (line.listsPlace == ListsPlace::UserFolder) {
    folder = userListsFolderName(why);
    if (folder.empty()) return "";
    const fs::path lists = folder;
    if (!makeFolders(lists, why)) return "";
    // On every start, so that a move cut short by a crash is finished by the next one.
    takeOverOldLists(lists.parent_path(), lists, notes);
  }
  folder = fullName(folder);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    why = folder + (fs::exists(folder, error) ? " is not a folder" : " does not exist");
    return "";
  }
  // Reading is all a look or a test needs; a folder that cannot be written is still used.
  if (::access(folder.c_str(), R_OK | X_OK) != 0) {
    why = folder + " cannot be read (" + std::strerror(errno) + ")";
    return "";
  }
  return folder;
}

std::string fromCurrentFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? path : (current / path).string();
}

}  // namespace quillow
