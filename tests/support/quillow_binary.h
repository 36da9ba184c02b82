// The real program run as a child process in a folder, its status and its two streams.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace quillow::testing {

// One run of the real program: its status and what it wrote to each stream.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built program with `arguments` in `folder` (its working folder, where the lists
// are), standard input from /dev/null, without DISPLAY or WAYLAND_DISPLAY, with the `environment`
// settings added; waits for its end.
Ran runQuillowBinary(const TempFolder& folder, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});

// Runs the built program through the shell in `folder`: `before` (a limit, say) and then the
// program with `arguments` and `redirect` (of its standard output) as the shell reads them;
// the standard error is caught. Ran::status is -1 when the program did not end by itself.
Ran runQuillowInShell(const TempFolder& folder, const std::string& before,
                      const std::string& arguments, const std::string& redirect = "");

}  // namespace quillow::testing
