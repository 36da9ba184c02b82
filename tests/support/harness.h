// The test harness: runs the real program headless in a temporary folder and reads its screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "cell_reader.h"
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

template <typename DisplayType>
struct ConsoleOn;

// The time of day most tests run at.
inline constexpr int kNoon = 12 * 3600;

// One headless run of the whole program on a display of the given type (made for
// HeadlessDisplay, as ProgramRun, and for the tester's DrivenDisplay, as TesterRun).
template <typename DisplayType>
class ProgramRunOn {
 public:
  // Files live in `folder`; the blank picture file is found in the source tree's data folder.
  explicit ProgramRunOn(const TempFolder& folder, int secondsOfDay = kNoon);
  // Files through the given host files (over a folder, to inject faults).
  explicit ProgramRunOn(HostFiles& files, int secondsOfDay = kNoon);
  ~ProgramRunOn();
  ProgramRunOn(const ProgramRunOn&) = delete;
  ProgramRunOn& operator=(const ProgramRunOn&) = delete;

  // Runs the program from start-up with these keys, until it ends or the keys run out.
  ExitStatus run(const std::string& keys, const RunRequest& request);
  ExitStatus run(const std::string& keys);

  Console& console();
  DisplayType& display();
  FixedClock& clock();
  const std::string& message() const { return message_; }

 private:
  std::unique_ptr<PosixHostFiles> ownFiles_;
  std::unique_ptr<ConsoleOn<DisplayType>> run_;
  std::string message_;
};

using ProgramRun = ProgramRunOn<HeadlessDisplay>;

// The text screen as 25 lines of its characters (code-page bytes; NUL shown as blank).
std::vector<std::string> textLines(const TextScreen& screen);
// The text of one row from `column` for `length` cells.
std::string textAt(const TextScreen& screen, int row, int column, int length);

}  // namespace quillow::testing
