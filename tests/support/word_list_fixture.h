// Fixtures for the word-list and error-trap tests: the console fixture with screen snapshots
// taken before keys.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace quillow::testing {

// The program's state records over a headless console, for running single screens.
struct DirectSession : SessionFixture {
  // Copies of the text screen as it stood before each key was handed out.
  std::vector<TextScreen> before;

  DirectSession() {
    display.beforeKey = [this](const ScreenView& view) { before.push_back(*view.text); };
  }
  void keys(const std::string& script) { display.addKeys(script); }
  const TextScreen& text() const { return console.textScreen(); }
};

}  // namespace quillow::testing
