// What every test stands on: a fresh temporary folder and its files, the source tree's data
// folder, and the text screen read as lines; nothing above the console.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace quillow::testing {

// A fresh folder under the system's temporary folder, removed again afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  std::vector<std::string> names() const;  // sorted

 private:
  std::filesystem::path path_;
};

// The names in a folder, sorted, but for the folder's lock file (kFolderLockName).
std::vector<std::string> namesIn(const std::filesystem::path& folder);

// A file's bytes ("" for none), and a file made or emptied to hold these bytes.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// The folder holding the blank picture file of the source tree.
std::string dataFolder();

// The time of day most tests run at.
inline constexpr int kNoon = 12 * 3600;

// The text screen as 25 lines of its characters (code-page bytes; NUL shown as blank).
std::vector<std::string> textLines(const TextScreen& screen);
// The text of one row from `column` for `length` cells.
std::string textAt(const TextScreen& screen, int row, int column, int length);

}  // namespace quillow::testing
