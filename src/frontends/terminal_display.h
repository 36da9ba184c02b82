// The terminal display: the screens drawn with ncurses in a text terminal of 80 x 25 or more.
#pragma once

#include <memory>
#include <string>

#include "console/display.h"

namespace quillow {

// Takes over the terminal on standard input and output; returns nullptr and sets `why` when
// they are not a terminal or the terminal cannot be driven.
std::unique_ptr<Display> openTerminalDisplay(std::string& why);

}  // namespace quillow
