// Finding, making and checking the folder of the lists.
#include "frontends/lists_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quillow {

namespace {

// The XDG data folder for Quillow, its parents made with mode 0700 as the base directory rules say.
std::string userListsFolder(std::string& why) {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      why = "neither XDG_DATA_HOME nor HOME names a folder";
      return "";
    }
    base = std::filesystem::path(home) / ".local" / "share";
  }
  const std::filesystem::path folder = base / "quillow";
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    std::error_code error;
    if (std::filesystem::exists(made, error)) continue;
    if (!std::filesystem::create_directory(made, error) && error) {
      why = made.string() + " cannot be made (" + error.message() + ")";
      return "";
    }
    std::filesystem::permissions(made, std::filesystem::perms::owner_all, error);
  }
  return folder.string();
}

}  // namespace

std::string usableListsFolder(const CommandLine& line, std::string& why) {
  std::string folder = ".";
  if (line.listsPlace == ListsPlace::Folder) folder = line.listsFolder;
  if (line.listsPlace == ListsPlace::UserFolder) {
    folder = userListsFolder(why);
    if (folder.empty()) return "";
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    why =
        folder + (std::filesystem::exists(folder, error) ? " is not a folder" : " does not exist");
    return "";
  }
  if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    why = folder + " cannot be read and written (" + std::strerror(errno) + ")";
    return "";
  }
  return folder;
}

std::string fromCurrentFolder(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? path : (current / path).string();
}

}  // namespace quillow
