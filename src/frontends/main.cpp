// Quillow's entry point: opens a display and runs the program in the current folder.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "frontends/sdl_display.h"
#include "frontends/terminal_display.h"

namespace {

std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string full(path, static_cast<std::size_t>(length));
  const auto slash = full.rfind('/');
  return slash == std::string::npos ? "." : full.substr(0, slash);
}

}  // namespace

int main() {
  std::string why;
  std::unique_ptr<quillow::Display> display = quillow::openSdlDisplay(why);
  if (!display) {
    std::string terminalWhy;
    display = quillow::openTerminalDisplay(terminalWhy);
    if (!display) {
      std::cerr << "Quillow cannot open a window (" << (why.empty() ? "no display" : why)
                << ") nor use the terminal (" << terminalWhy << ").\n";
      return 1;
    }
  }
  quillow::PosixHostFiles files(".");
  quillow::SystemClock clock;
  quillow::Console console(*display, files, clock);
  const std::vector<std::string> folders = {QUILLOW_DATA_DIR, executableFolder()};
  std::string message;
  const quillow::ExitStatus status = quillow::runQuillow(console, folders, message);
  if (!message.empty()) std::cerr << message << "\n";
  // 0 quit, 1 cannot start, 2 an unknown error, 128 + n ended by signal n (see ExitStatus).
  return static_cast<int>(status);
}
