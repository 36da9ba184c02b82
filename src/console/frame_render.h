// Turns the active screen into 640 x 350 pixels of 0xRRGGBB colour.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/display.h"

namespace quillow {

inline constexpr int kFrameWidth = GraphicsScreen::kWidth;
inline constexpr int kFrameHeight = GraphicsScreen::kHeight;

// out holds kFrameWidth * kFrameHeight pixels, row by row. The text cursor is drawn as an
// underline in its cell when it is shown.
void renderFrame(const ScreenView& screen, std::span<std::uint32_t> out);
// The same picture without processor-specific instructions (what other processors run).
void renderFramePortable(const ScreenView& screen, std::span<std::uint32_t> out);

// The border colour around the picture: the text screen's border, black in graphics.
std::uint32_t borderColour(const ScreenView& screen);

}  // namespace quillow
