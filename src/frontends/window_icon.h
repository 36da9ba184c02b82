// The window's icon: the program's icon at 64 x 64, the one the package installs, drawn from the
// blank picture file at build time (window_icon_pixels.cpp in the build folder).
#pragma once

#include <array>
#include <cstdint>

namespace quillow {

inline constexpr int kWindowIconSide = 64;

// 0xRRGGBB, row by row.
extern const std::array<std::uint32_t, kWindowIconSide * kWindowIconSide> kWindowIconPixels;

}  // namespace quillow
