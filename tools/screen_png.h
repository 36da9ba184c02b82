// Writes the emulated screen as a PNG picture.
#pragma once

#include <string>

#include "console/display.h"

namespace quillow {

// Writes the screen at its 640 x 350 pixels; returns false when the file cannot be written.
bool writeScreenPng(const ScreenView& screen, const std::string& path);

}  // namespace quillow
