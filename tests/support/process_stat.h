// What /proc says of a process of the tests': whether it is there, its state, its CPU time.
#pragma once

#include <sys/types.h>

#include <string>

namespace quillow::testing {

struct ProcessSample {
  bool exists = false;
  char state = '?';  // R running, S sleeping, Z ended but not yet waited for, ...
  long ticks = 0;    // user and system time, in clock ticks
};

// A process that is gone, or goes while its file is read, is a sample that does not exist.
ProcessSample sampleProcess(pid_t pid);

// The whole of a /proc file, or "" when it cannot be read: a process that ends while its file
// is read makes the read fail (ESRCH), which the streams of the library would throw.
std::string readProcFile(const std::string& path);

}  // namespace quillow::testing
