// Frame conversion from cells or attributes to display colours.
#include "console/frame_render.h"

#include "console/font_8x14.h"

namespace quillow {

namespace {

void renderText(const TextScreen& text, std::span<std::uint32_t> out) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const TextCell& cell = text.cell(row, column);
      const Glyph8x14& glyph = kFont8x14[cell.character];
      const std::uint32_t ink = textColour(cell.foreground);
      const std::uint32_t paper = textColour(cell.background);
      const bool cursorHere =
          text.cursorVisible && text.cursorRow == row && text.cursorColumn == column;
      std::uint32_t* cellTop = &out[((row - 1) * 14) * kFrameWidth + (column - 1) * 8];
      for (int line = 0; line < 14; ++line) {
        const std::uint8_t bits = (cursorHere && line >= 11 && line <= 12) ? 0xFF : glyph[line];
        std::uint32_t* p = cellTop + line * kFrameWidth;
        for (int bit = 0; bit < 8; ++bit) p[bit] = (bits & (0x80 >> bit)) ? ink : paper;
      }
    }
  }
}

void renderGraphics(const GraphicsScreen& graphics, std::span<std::uint32_t> out) {
  std::array<std::uint32_t, 16> colours{};
  for (int a = 0; a < 16; ++a) colours[a] = egaColour(graphics.palette[a]);
  const auto& pixels = graphics.pixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = colours[pixels[i]];
}

}  // namespace

void renderFrame(const ScreenView& screen, std::span<std::uint32_t> out) {
  if (screen.mode == ScreenMode::TextScreen) {
    renderText(*screen.text, out);
  } else {
    renderGraphics(*screen.graphics, out);
  }
}

std::uint32_t borderColour(const ScreenView& screen) {
  return screen.mode == ScreenMode::TextScreen ? textColour(screen.text->border) : 0;
}

}  // namespace quillow
