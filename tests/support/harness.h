// The test harness: runs the real program headless in a temporary folder and reads its screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"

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

// The recovery that the next start or writing command runs in the folder, without faults.
void recoverFolder(const TempFolder& folder);

// A file's bytes ("" for none), and a file made or emptied to hold these bytes.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// The folder holding the blank picture file of the source tree.
std::string dataFolder();

// One headless run of the whole program.
class ProgramRun {
 public:
  // Files live in `folder`; the blank picture file is found in the source tree's data folder.
  explicit ProgramRun(const TempFolder& folder);
  // Same, with the given host files standing in for the folder (to inject faults).
  ProgramRun(const TempFolder& folder, HostFiles& files);

  // Runs the program from start-up with these keys, until it ends or the keys run out.
  ExitStatus run(const std::string& keys, const RunRequest& request = RunRequest{});

  Console& console() { return *console_; }
  HeadlessDisplay& display() { return display_; }
  FixedClock& clock() { return clock_; }
  const std::string& message() const { return message_; }

 private:
  HeadlessDisplay display_;
  FixedClock clock_{12 * 3600};
  std::unique_ptr<PosixHostFiles> ownFiles_;
  std::unique_ptr<Console> console_;
  std::string message_;
};

// The text screen as 25 lines of its characters (code-page bytes; NUL shown as blank).
std::vector<std::string> textLines(const TextScreen& screen);
// The text of one row from `column` for `length` cells.
std::string textAt(const TextScreen& screen, int row, int column, int length);
// The characters of the graphics screen read back from its pixels: every 8 x 14 cell whose
// pixels are exactly one character of the font in one foreground on attribute 0 yields
// that character; any other cell yields '\x01' ('\0' when blank is ambiguous never arises:
// a cell of attribute 0 alone reads as a blank).
struct GraphicsCell {
  char character = ' ';
  int foreground = 0;  // attribute of the ink, 0 for a blank cell
  bool matched = false;
};
GraphicsCell graphicsCellAt(const GraphicsScreen& screen, int row, int column);
std::string graphicsTextAt(const GraphicsScreen& screen, int row, int column, int length);

}  // namespace quillow::testing
