// The test harness: runs the real program headless in a temporary folder and reads its screen
// (the folder and the screen's readers are temp_folder.h's).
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
#include "temp_folder.h"

namespace quillow::testing {

// The recovery that the next start or writing command runs in the folder, without faults.
void recoverFolder(const TempFolder& folder);

template <typename DisplayType>
struct ConsoleOn;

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

}  // namespace quillow::testing
