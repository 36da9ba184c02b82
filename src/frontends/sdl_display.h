// The window display: the emulated screen in an SDL2 window.
#pragma once

#include <memory>
#include <string>

#include "app/window_options.h"
#include "console/display.h"

namespace quillow {

// Opens the window; returns nullptr and sets `why` when no window can be opened.
std::unique_ptr<Display> openSdlDisplay(std::string& why, const WindowOptions& options = {});

}  // namespace quillow
