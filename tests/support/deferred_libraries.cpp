// Reading which of the deferred libraries a process has mapped.
#include "deferred_libraries.h"

#include <sstream>

#include "harness.h"

namespace quillow::testing {

namespace {

const char* const kDeferred[] = {"libsqlite3.so.0",  "libcairo.so.2",       "libpugixml.so.1",
                                 "libncursesw.so.6", "quillow-terminal.so", "quillow-kvtml.so"};

}  // namespace

std::set<std::string> deferredLibrariesIn(const std::string& maps) {
  std::set<std::string> found;
  std::istringstream in(maps);
  std::string line;
  while (std::getline(in, line)) {
    const auto slash = line.rfind('/');
    // Anonymous memory and entries such as [heap] or [stack] have no path, so they are skipped.
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash + 1);
    for (const char* name : kDeferred) {
      // Matching by prefix accepts any version suffix: libcairo.so.2.11600.0 counts as
      // libcairo.so.2. A library has several mappings, one per segment, and the set keeps its name
      // once.
      if (file.starts_with(name)) found.insert(name);
    }
  }
  return found;
}

std::set<std::string> deferredLibrariesOf(pid_t pid) {
  // A snapshot: a library opened after this read is not in the result.
  return deferredLibrariesIn(readFile("/proc/" + std::to_string(pid) + "/maps"));
}

}  // namespace quillow::testing
