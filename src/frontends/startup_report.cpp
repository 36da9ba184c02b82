// The line of a failed start on standard error, and in SDL's message box where nobody sees that.
#include "frontends/startup_report.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace quillow {

namespace {

bool isSet(const char* variable) { return variable != nullptr && *variable != '\0'; }

}  // namespace

bool failureNeedsMessageBox(bool standardErrorIsTerminal, const char* x11Display,
                            const char* waylandDisplay) {
  return !standardErrorIsTerminal && (isSet(x11Display) || isSet(waylandDisplay));
}

void reportStartupFailure(const std::string& line, std::ostream& errors) {
  errors << line << "\n";
  errors.flush();
  if (!failureNeedsMessageBox(::isatty(STDERR_FILENO) == 1, std::getenv("DISPLAY"),
                              std::getenv("WAYLAND_DISPLAY"))) {
    return;
  }
  // SDL opens the box on a connection of its own, with or without its video running; where
  // no box can be shown, the line on standard error is all there is.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillow", line.c_str(), nullptr);
}

}  // namespace quillow
