// The window display: the emulated screen in an SDL2 window.
#pragma once

#include <memory>
#include <string>

#include "app/window_options.h"
#include "console/display.h"

namespace quillow {

// Opens the window; returns nullptr and sets `why` when no window can be opened. The window
// takes the largest whole scale up to the one asked for that fits the desktop's usable area;
// when that is less, `notice` (if given) says so in a line for the standard error stream.
std::unique_ptr<Display> openSdlDisplay(std::string& why, const WindowOptions& options = {},
                                        std::string* notice = nullptr);

}  // namespace quillow
