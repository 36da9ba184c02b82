// Fixtures for the word-list and error-trap tests: a session over a headless console in a
// temporary folder, host files that fail on demand, and screen snapshots taken before keys.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/session.h"

namespace quillow::testing {

// Host files of a folder that fail where a test asks: an open of one name, or a write after a
// number of good ones (half the bytes reach the disk before the failure, as on a full disk).
class FaultyFiles : public PosixHostFiles {
 public:
  using PosixHostFiles::PosixHostFiles;
  std::string failOpenName;  // upper-case host name
  int failOpenError = 0;
  int failWriteError = 0;
  int writesBeforeFailure = 0;

  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    if (failOpenError != 0 && name == failOpenName) return failOpenError;
    return PosixHostFiles::open(name, mode, handle);
  }
  int write(int handle, std::string_view bytes) override {
    if (failWriteError != 0 && writesBeforeFailure-- <= 0) {
      PosixHostFiles::write(handle, bytes.substr(0, bytes.size() / 2));
      return failWriteError;
    }
    return PosixHostFiles::write(handle, bytes);
  }
};

// The program's state records over a headless console, for running single screens.
struct DirectSession {
  TempFolder folder;
  HeadlessDisplay display;
  FixedClock clock{12 * 3600};
  FaultyFiles files{folder.path().string()};
  Console console{display, files, clock};
  ProgramState state;
  Session session{console, state};
  // Copies of the text screen as it stood before each key was handed out.
  std::vector<TextScreen> before;

  DirectSession() {
    display.beforeKey = [this](const ScreenView& view) { before.push_back(*view.text); };
  }
  void keys(const std::string& script) { display.addKeys(script); }
  const TextScreen& text() const { return console.textScreen(); }
};

}  // namespace quillow::testing
