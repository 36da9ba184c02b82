// The temporary folder, its files and the text screen's readers.
#include "temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "console/host_files.h"

namespace quillow::testing {

// Gives a test a directory of its own, moves whole files in and out of it byte for byte, and cuts
// the text screen into strings to compare. The member functions join a name to the folder's path
// and hand over to the free functions, which take any path. The directory lives as long as its
// object, which cannot be copied, so a single owner removes it.
TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("quillow-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    // False means the name is already taken, so the loop draws another number; other failures
    // throw.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  // A file that did not open yields no characters here, hence the empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  writeFile(path_ / name, bytes);
}

std::string TempFolder::read(const std::string& name) const { return readFile(path_ / name); }

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

std::vector<std::string> TempFolder::names() const { return namesIn(path_); }

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The folder's lock file is the folder's own, made by the first run and kept.
    if (entry.path().filename() == kFolderLockName) continue;
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no promised order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string dataFolder() { return std::string(QUILLOW_SOURCE_DIR) + "/data"; }

std::vector<std::string> textLines(const TextScreen& screen) {
  std::vector<std::string> lines;
  for (int row = 1; row <= TextScreen::kRows; ++row) lines.push_back(screen.rowText(row));
  return lines;
}

std::string textAt(const TextScreen& screen, int row, int column, int length) {
  // Columns count from 1, so column 1 is offset 0.
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(length));
}

}  // namespace quillow::testing
