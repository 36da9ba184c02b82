// The reason no window opened, from the display variables; standard error quietened meanwhile.
#include "frontends/no_window.h"

#include <fcntl.h>
#include <unistd.h>

namespace quillow {

namespace {

// Words the failure to open a window by which display variables hold text, and silences standard
// error by swapping descriptor 2 for the lifetime of a guard object. Null and empty both count as
// unset.
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::string noWindowReason(const char* x11Display, const char* waylandDisplay,
                           const char* forcedDriverError) {
  if (forcedDriverError != nullptr) return forcedDriverError;
  const bool x11 = isSet(x11Display);
  const bool wayland = isSet(waylandDisplay);
  if (!x11 && !wayland) return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  const std::string xName = x11 ? "the display " + std::string(x11Display) + " (DISPLAY)" : "";
  const std::string waylandName =
      wayland ? "the Wayland display " + std::string(waylandDisplay) + " (WAYLAND_DISPLAY)" : "";
  if (x11 && wayland) return "neither " + xName + " nor " + waylandName + " can be opened";
  if (x11) return xName + " cannot be opened, and WAYLAND_DISPLAY is not set";
  return waylandName + " cannot be opened, and DISPLAY is not set";
}

QuietStandardError::QuietStandardError() {
  // The copy is numbered 3 or higher, so it never takes a standard stream's place; on failure it
  // is -1 and nothing is redirected or restored.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && nothing >= 0) ::dup2(nothing, STDERR_FILENO);
  // After the dup2, descriptor 2 has its own hold on /dev/null, so this one can go.
  if (nothing >= 0) ::close(nothing);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace quillow
