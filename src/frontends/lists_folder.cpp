// Finding, making and checking the folder of the lists, and moving the user's lists into theirs.
#include "frontends/lists_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "console/clock.h"
#include "console/console.h"
#include "console/errors.h"
#include "console/file_services.h"
#include "console/folder_lock.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "wordlists/directory_listing.h"
#include "wordlists/folder_recovery.h"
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

bool holdsIgnoringCase(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& each : names) {
    if (equalIgnoringCase(each, name)) return true;
  }
  return false;
}

std::vector<std::string> namesOf(PosixHostFiles& files) {
  std::vector<HostEntry> entries;
  std::vector<std::string> names;
  if (files.listNames(entries) != 0) return names;
  for (const HostEntry& entry : entries) names.push_back(entry.name);
  std::sort(names.begin(), names.end());  // the notes come in the same order every time
  return names;
}

// The older folder's interrupted appends and rewrites settled, as its next start would have.
void settleOldFolder(const fs::path& old, std::ostream& notes) {
  HeadlessDisplay display;
  PosixHostFiles files(old.string());
  SystemClock clock;
  Console console(display, files, clock);
  for (const std::string& notice : recoverListsFolder(console)) notes << notice << "\n";
  console.CloseAll();
}

// Moves the lists an older version kept in `old` into `lists`, one rename each (never a copy,
// never over a name that is there), and says on `notes` what it moved and what it left.
void takeOverOldLists(const fs::path& old, const fs::path& lists, std::ostream& notes) {
  PosixHostFiles oldFiles(old.string());
  PosixHostFiles newFiles(lists.string());
  std::vector<std::string> oldNames = namesOf(oldFiles);
  const auto anyOldList = [&oldNames] {
    for (const std::string& name : oldNames) {
      if (matchesPattern(name, kVocabularyPattern)) return true;
    }
    return false;
  };
  if (!anyOldList()) return;
  // Only under both folders' locks: while another Quillow works in either, the lists wait for
  // the next start.
  std::optional<FolderLock> listsLock;
  std::optional<FolderLock> oldLock;
  try {
    listsLock.emplace(newFiles, HostLockKind::Exclusive, std::chrono::milliseconds(0));
    oldLock.emplace(oldFiles, HostLockKind::Exclusive, std::chrono::milliseconds(0));
  } catch (const ErrorRaised&) {
    return;
  }
  settleOldFolder(old, notes);
  oldNames = namesOf(oldFiles);
  std::vector<std::string> newNames = namesOf(newFiles);
  int moved = 0;
  std::string lastMoved;
  for (const std::string& name : oldNames) {
    HostFileFacts facts;
    const bool plain = oldFiles.lookUp(name, facts) == 0 && facts.kind == HostFileKind::Regular;
    const OldListAction action = oldListAction(name, plain, oldNames, newNames);
    if (action == OldListAction::Stay) continue;
    const std::string from = (old / name).string();
    int failure = 0;
    if (action == OldListAction::Move &&
        (failure = oldFiles.renameNoReplace(name, (lists / name).string())) == 0) {
      newNames.push_back(name);
      lastMoved = name;
      ++moved;
      continue;
    }
    notes << "Quillow left " << from << " where it was: ";
    if (failure != 0) {
      notes << "it cannot be moved to " << lists.string() << " (" << std::strerror(failure) << ")";
    } else if (action == OldListAction::StayTaken) {
      notes << lists.string() << " holds a list of that name";
    } else if (action == OldListAction::StayUnfinished) {
      notes << "a rewrite or an append in " << old.string()
            << " was cut short and cannot be finished";
    } else {
      notes << "it is not a plain file";
    }
    notes << ".\n";
  }
  if (moved == 0) return;
  // Both names pushed to the disk: a power cut leaves each list in one folder or the other.
  newFiles.flushFolder(lastMoved);
  oldFiles.flushFolder(lastMoved);
  notes << "Quillow moved " << moved << (moved == 1 ? " list" : " lists") << " from "
        << old.string() << " to " << lists.string() << ".\n";
}

}  // namespace

OldListAction oldListAction(const std::string& name, bool plainFile,
                            const std::vector<std::string>& oldNames,
                            const std::vector<std::string>& newNames) {
  if (!matchesPattern(name, kVocabularyPattern)) return OldListAction::Stay;
  if (!plainFile) return OldListAction::StayNotPlain;
  bool unsettledAppend = false;
  for (const std::string& other : oldNames)
    unsettledAppend = unsettledAppend || isAppendNote(other);
  if (unsettledAppend || holdsIgnoringCase(oldNames, name + kRewriteBackupSuffix))
    return OldListAction::StayUnfinished;
  if (holdsIgnoringCase(newNames, name)) return OldListAction::StayTaken;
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
