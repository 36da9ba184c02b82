// How a failed start is told: the line on standard error, and, when nobody may be reading that
// (Quillow started from a desktop's menu), the same line in a message box of the desktop's.
#pragma once

#include <ostream>
#include <string>

namespace quillow {

// True when the line is to be shown in a message box as well: standard error is not a terminal
// and there is a display to show the box on (DISPLAY or WAYLAND_DISPLAY set and not empty).
bool failureNeedsMessageBox(bool standardErrorIsTerminal, const char* x11Display,
                            const char* waylandDisplay);

// Writes the line to `errors` and, when failureNeedsMessageBox says so for this process, shows it
// in SDL's own message box, waiting until the user dismisses it.
void reportStartupFailure(const std::string& line, std::ostream& errors);

}  // namespace quillow
