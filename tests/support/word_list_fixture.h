// Fixtures for the word-list and error-trap tests: a session over a headless console in a
// temporary folder, with host files that fail on demand and screen snapshots taken before keys.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "console/fault_injecting_files.h"
#include "harness.h"
#include "kit/session.h"

namespace quillow::testing {

// The program's state records over a headless console, for running single screens.
struct DirectSession {
  TempFolder folder;
  HeadlessDisplay display;
  FixedClock clock{12 * 3600};
  PosixHostFiles folderFiles{folder.path().string()};
  FaultInjectingFiles files{folderFiles};
  Console console{display, files, clock};
  ProgramState state;
  Session session = sessionOf(console, state);
  // Copies of the text screen as it stood before each key was handed out.
  std::vector<TextScreen> before;

  DirectSession() {
    display.beforeKey = [this](const ScreenView& view) { before.push_back(*view.text); };
  }
  void keys(const std::string& script) { display.addKeys(script); }
  const TextScreen& text() const { return console.textScreen(); }
};

}  // namespace quillow::testing
