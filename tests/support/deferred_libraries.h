// The libraries and plug-ins the program opens only when their work comes, as read from the
// shared objects a process has mapped.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>

namespace quillow::testing {

// The deferred objects among the mappings of a /proc/PID/maps text, each by the soname or file
// that the program opens it by (a mapping names the file that a soname links to:
// libsqlite3.so.0.8.6 is "libsqlite3.so.0").
std::set<std::string> deferredLibrariesIn(const std::string& maps);

// The same of a running process.
std::set<std::string> deferredLibrariesOf(pid_t pid);

}  // namespace quillow::testing
