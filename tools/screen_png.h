// Writes the emulated screen, or any picture in display colours, as a PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/display.h"

namespace quillow {

// Writes the screen at its 640 x 350 pixels; returns false when the file cannot be written.
bool writeScreenPng(const ScreenView& screen, const std::string& path);

// Writes width x height pixels of 0xRRGGBB, row by row; false when the file cannot be written.
bool writePixelsPng(std::span<const std::uint32_t> pixels, int width, int height,
                    const std::string& path);

}  // namespace quillow
