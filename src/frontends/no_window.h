// Why no window could be opened, in the user's words; and the host libraries' own lines kept
// off standard error while a window is tried.
#pragma once

#include <string>

namespace quillow {

// The reason from the display variables (null or empty when unset); `forcedDriverError` is
// SDL's own text when SDL_VIDEODRIVER chose the driver, which then is the reason as it stands.
std::string noWindowReason(const char* x11Display, const char* waylandDisplay,
                           const char* forcedDriverError);

// Points standard error at /dev/null for its lifetime and back afterwards: the window library
// and the libraries under it write lines of their own there ("error: XDG_RUNTIME_DIR is
// invalid ..."), which the program's one line says better.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace quillow
