// The crash-state check: a workflow runs once with its file operations recorded; then, for
// every moment of that record and every state a crash there may leave, the program is started
// again in that state and the lists are checked as the user would find them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/host_files.h"
#include "fault_sweep.h"

namespace quillow::testing {

struct CrashCheck {
  std::size_t moments = 0;    // moments of the record a crash may strike at
  std::size_t states = 0;     // states a crash may leave, over all moments
  std::size_t started = 0;    // of them, different ones the program was started in
  std::size_t nextEdits = 0;  // of those, ones with a scratch file left, edited once more
  std::size_t faultyStates = 0;
  std::vector<std::string> faults;  // the first few faulty states, in words
  std::set<std::string> problems;   // every problem seen ("RUSS5.DAT is missing")
};

// Stands between the program and the recorded host files: a deliberately broken writer, for
// the check's own test.
using BrokenWriter = std::function<std::unique_ptr<HostFiles>(HostFiles& recorded)>;

// What a user must find on starting again after a crash at any moment of the workflow:
// - the list it writes: a new list absent or whole pairs, adding the old list plus whole
//   pairs, a rewrite the old list or exactly the new one; every pair (and a rewritten list)
//   whose next screen was shown is there;
// - every other name as before; a second name of the list holding what the list holds;
// - left behind at most scratch files QUILLOW.<n>.TMP (a new list's among them), which are no
//   lists and do not stop the next edit of RUSS1.DAT;
// - the program starts and ends normally, and reads every RUSS*.DAT as whole records.
// With `enoughFaults` above 0 the check stops once that many faulty states were found.
CrashCheck checkCrashStates(const Workflow& workflow, const BrokenWriter& brokenWriter = {},
                            std::size_t enoughFaults = 0);

}  // namespace quillow::testing
