// A headless run of the whole program in a real folder, in a child process with a time limit,
// so that a run that blocks (on a pipe, say) fails its test instead of hanging the suite.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "console/host_files.h"

namespace quillow::testing {

struct TimedRun {
  bool finished = false;  // false: killed at the time limit
  ExitStatus status = ExitStatus::Normal;
  std::string message;
  std::vector<std::string> rows;  // the last screen, rows 1-25 as cellsAt reads them
  // The text at a row and column of the last screen.
  std::string at(int row, int column, int length) const;
};

// Host files put between a child's program and the real folder, or nothing.
using HostWrapper = std::function<std::unique_ptr<HostFiles>(HostFiles& real)>;

// In a forked child: runs Quillow from start-up on `keys` in `folder` (through `wrap` when it is
// given), writes its status, message and last screen to `out` and ends the child.
[[noreturn]] void runProgramChild(const std::filesystem::path& folder, const std::string& keys,
                                  int out, const HostWrapper& wrap);
// Reads a child's report from `from` until the child closes it, for at most `seconds` (then
// the child is killed); waits for the child. False when it was killed.
bool readChildReport(pid_t child, int from, int seconds, std::string& report);
// The run that runProgramChild reported.
TimedRun timedRunOf(const std::string& report);

// Runs Quillow from start-up on `keys` with `folder` as its working folder, until it ends
// or the keys run out, in at most `seconds`.
TimedRun runWithTimeLimit(const std::filesystem::path& folder, const std::string& keys,
                          int seconds = 10);

}  // namespace quillow::testing
