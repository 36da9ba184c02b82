// The running program's folder, read from /proc/self/exe.
#include "frontends/program_folder.h"

#include <unistd.h>

#include <climits>

namespace quillow {

std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  // readlink writes no ending NUL, so the string is bounded by the returned length.
  const std::string full(path, static_cast<std::size_t>(length));
  const auto slash = full.rfind('/');
  // "/opt/bin/quillow" gives "/opt/bin"; "/quillow" gives "", which pluginPaths still turns into
  // "/" and the file.
  return slash == std::string::npos ? "." : full.substr(0, slash);
}

}  // namespace quillow
