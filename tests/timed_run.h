// A headless run of the whole program in a real folder, in a child process with a time limit,
// so that a run that blocks (on a pipe, say) fails its test instead of hanging the suite.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"

namespace quillow::testing {

struct TimedRun {
  bool finished = false;  // false: killed at the time limit
  ExitStatus status = ExitStatus::Normal;
  std::string message;
  std::vector<std::string> rows;  // the last screen, rows 1-25 as cellsAt reads them
  // The text at a row and column of the last screen.
  std::string at(int row, int column, int length) const;
};

// Runs Quillow from start-up on `keys` with `folder` as its working folder, until it ends
// or the keys run out, in at most `seconds`.
TimedRun runWithTimeLimit(const std::filesystem::path& folder, const std::string& keys,
                          int seconds = 10);

}  // namespace quillow::testing
