// Frame conversion checked pixel by pixel against the plain definition of each screen.
#include "console/frame_render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "console/colours.h"
#include "console/font_8x14.h"

namespace quillow {
namespace {

using Renderer = std::function<void(const ScreenView&, std::span<std::uint32_t>)>;

// Pairs a conversion with the name printed in failure messages. Both functions go through the same
// loops and must give the same pixels, so a failure has to say which of them was wrong.
struct RendererCase {
  const char* name;
  Renderer render;
};

const RendererCase kRenderers[] = {{"renderFrame", renderFrame},
                                   {"renderFramePortable", renderFramePortable}};

// The frame comes back row after row, so pixel (x, y) is at y * kFrameWidth + x.
std::vector<std::uint32_t> rendered(const Renderer& render, const ScreenView& view) {
  // A pixel the renderer leaves out keeps this fill, where a plain vector would hold a zero that
  // could pass for a drawn colour.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0xDEADBEEF);
  render(view, out);
  return out;
}

// Every attribute in every position of a 16-pixel group, through a palette that is not the
// default one.
TEST(FrameRender, GraphicsPixelsShowTheirAttributeThroughThePalette) {
  GraphicsScreen graphics;
  // Because 7 is odd, 16 neighbouring pixels of a row hold 16 different attributes: row 0 begins
  // 0, 7, 14, 5. The 3 shifts the pattern on each row, so row 1 begins at 3.
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x)
      graphics.setPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 16));
  }
  // The 16 entries all differ (5, 34, 63, 28, ...), so two attributes that are mixed up reach
  // different palette values.
  for (int a = 0; a < 16; ++a) graphics.palette[a] = static_cast<std::uint8_t>((a * 29 + 5) % 64);
  const TextScreen text;
  const ScreenView view{ScreenMode::GraphicsScreen, &text, &graphics};
  for (const RendererCase& renderer : kRenderers) {
    const std::vector<std::uint32_t> out = rendered(renderer.render, view);
    long wrong = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const std::uint32_t want = egaColour(graphics.palette[graphics.pixel(x, y)]);
        // The count goes up only on a mismatch, and only the first one is printed; the total is
        // checked after the loops.
        if (out[static_cast<std::size_t>(y) * kFrameWidth + x] != want && wrong++ == 0) {
          ADD_FAILURE() << renderer.name << " at (" << x << "," << y << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0) << renderer.name;
  }
  EXPECT_EQ(borderColour(view), 0u);
}

// Each cell shows its glyph in its colours; the shown cursor is an ink underline on lines
// 11 and 12 of its cell, and nowhere else.
TEST(FrameRender, TextCellsShowTheirGlyphsColoursAndTheCursor) {
  TextScreen text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      // The three formulas step differently, so neighbours differ in glyph and colours. The
      // cursor's cell (7, 33) gets foreground 54 % 16 = 6 and background 172 % 8 = 4, which keeps
      // the underline distinct from its paper.
      text.cell(row, column) = TextCell{static_cast<std::uint8_t>((row * 80 + column) % 256),
                                        static_cast<std::uint8_t>((row * 3 + column) % 16),
                                        static_cast<std::uint8_t>((row + column * 5) % 8)};
    }
  }
  // A space, so that the check with the cursor hidden can expect nothing but background here.
  text.cell(7, 33).character = ' ';
  text.cursorVisible = true;
  text.cursorRow = 7;
  text.cursorColumn = 33;
  text.border = 4;
  const GraphicsScreen graphics;
  const ScreenView view{ScreenMode::TextScreen, &text, &graphics};
  for (const RendererCase& renderer : kRenderers) {
    const std::vector<std::uint32_t> out = rendered(renderer.render, view);
    long wrong = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        const int row = y / 14 + 1, column = x / 8 + 1, line = y % 14;
        const TextCell& cell = text.cell(row, column);
        const bool cursor = row == 7 && column == 33 && (line == 11 || line == 12);
        // The top bit of a glyph byte is the leftmost pixel.
        const bool ink = cursor || (kFont8x14[cell.character][line] & (0x80 >> (x % 8))) != 0;
        const std::uint32_t want = textColour(ink ? cell.foreground : cell.background);
        if (out[static_cast<std::size_t>(y) * kFrameWidth + x] != want && wrong++ == 0) {
          ADD_FAILURE() << renderer.name << " at (" << x << "," << y << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0) << renderer.name;
  }
  EXPECT_EQ(borderColour(view), textColour(colour::kRed));

  // Hidden, the cursor leaves its blank cell all paper.
  text.cursorVisible = false;
  // The view points at the text screen, so it sees the hidden cursor without being rebuilt.
  const std::vector<std::uint32_t> out = rendered(renderFrame, view);
  const std::uint32_t paper = textColour(text.cell(7, 33).background);
  for (int line = 0; line < 14; ++line) {
    for (int bit = 0; bit < 8; ++bit) {
      EXPECT_EQ(out[static_cast<std::size_t>(6 * 14 + line) * kFrameWidth + 32 * 8 + bit], paper);
    }
  }
}

}  // namespace
}  // namespace quillow
