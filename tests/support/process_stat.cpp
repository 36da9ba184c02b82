// Reading /proc for the tests' processes (see process_stat.h).
#include "process_stat.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

namespace quillow::testing {

std::string readProcFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      text.clear();
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

ProcessSample sampleProcess(pid_t pid) {
  const std::string stat = readProcFile("/proc/" + std::to_string(pid) + "/stat");
  // The name in parentheses may hold blanks; the fields after it are counted from 3.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return {};
  std::istringstream fields(stat.substr(close + 2));
  ProcessSample seen{true};
  fields >> seen.state;
  std::string field;
  long user = 0, system = 0;
  for (int i = 4; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  seen.ticks = user + system;
  return seen;
}

}  // namespace quillow::testing
