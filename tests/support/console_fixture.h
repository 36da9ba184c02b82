// The console every test starts from: a headless display, a clock and the Console over host
// files; by default over a fresh folder whose files fail on demand. The console's layer alone:
// the program's state records and a session over them are session_fixture.h's.
#pragma once

#include <string>

#include "cell_reader.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/errors.h"
#include "console/fault_injecting_files.h"
#include "console/host_files.h"
#include "frontends/headless_display.h"
#include "temp_folder.h"

namespace quillow::testing {

// The console on a display of the given type over the given host files (which must outlive
// it), for a command, a screen or a service of the program.
template <typename DisplayType>
struct ConsoleOn {
  explicit ConsoleOn(HostFiles& hostFiles, int secondsOfDay = kNoon)
      : clock(secondsOfDay), console(display, hostFiles, clock) {}
  ConsoleOn(const ConsoleOn&) = delete;
  ConsoleOn& operator=(const ConsoleOn&) = delete;

  DisplayType display;
  FixedClock clock;
  Console console;
};

// The console on the headless display: keys from a script, frames counted.
using HeadlessConsole = ConsoleOn<HeadlessDisplay>;

// A fresh folder, its host files, and host files over them that pass everything through until
// a fault is planned.
struct FolderFiles {
  TempFolder folder;
  PosixHostFiles host{folder.path().string()};
  FaultInjectingFiles files{host};
};

// The console over a fresh folder: the fixture to start from.
struct ConsoleFixture : FolderFiles, HeadlessConsole {
  explicit ConsoleFixture(int secondsOfDay = kNoon) : HeadlessConsole(files, secondsOfDay) {}
};

// Runs `work` and gives the error number it raised, or 0 when it raised none.
template <typename Work>
int raisedBy(Work&& work) {
  try {
    work();
  } catch (const ErrorRaised& raised) {
    return raised.number();
  }
  return 0;
}

}  // namespace quillow::testing
