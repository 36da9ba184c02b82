// Drawing on the graphics screen: lines, boxes, character cells and XOR images.
#include "console/graphics_screen.h"

#include <algorithm>
#include <cstdlib>

#include "console/font_8x14.h"

namespace quillow {

// Draws into pixels_, which holds one attribute byte per pixel, row by row, so (x, y) is at y *
// kWidth + x. Lines and box outlines go through setPixel, while the other drawing methods index
// the array directly. Text cells count from 1, and drawCharacter does not check them, so its
// caller must pass a cell on the screen.
void GraphicsScreen::drawLine(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    setPixel(x1, y1, attribute);
    if (x1 == x2 && y1 == y2) break;
    // Both tests use the value from before either step, so one pass can move diagonally. From (0,
    // 0) to (3, 1) error starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

void GraphicsScreen::drawRect(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
  drawLine(x1, y1, x2, y1, attribute);
  drawLine(x1, y2, x2, y2, attribute);
  drawLine(x1, y1, x1, y2, attribute);
  drawLine(x2, y1, x2, y2, attribute);
}

void GraphicsScreen::fillRect(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
  // The corners may come in either order.
  const int left = std::max(0, std::min(x1, x2));
  const int right = std::min(kWidth - 1, std::max(x1, x2));
  const int top = std::max(0, std::min(y1, y2));
  const int bottom = std::min(kHeight - 1, std::max(y1, y2));
  for (int y = top; y <= bottom; ++y) {
    std::fill(pixels_.begin() + y * kWidth + left, pixels_.begin() + y * kWidth + right + 1,
              static_cast<std::uint8_t>(attribute & 15));
  }
}

void GraphicsScreen::drawCharacter(int row, int column, std::uint8_t character,
                                   std::uint8_t foreground) {
  const Glyph8x14& glyph = kFont8x14[character];
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    std::uint8_t* out = &pixels_[(top + line) * kWidth + left];
    for (int bit = 0; bit < kCellWidth; ++bit) {
      // Paper is written as well as ink, so the character replaces what the cell held.
      out[bit] = (glyph[line] & (0x80 >> bit)) ? (foreground & 15) : kBackgroundAttribute;
    }
  }
}

void GraphicsScreen::scrollUp() {
  const int band = kCellHeight * kWidth;
  // The ranges overlap; a forward copy works because the destination starts before the source.
  std::copy(pixels_.begin() + band, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - band, pixels_.end(), kBackgroundAttribute);
}

bool GraphicsScreen::fits(int x, int y, std::span<const std::uint8_t> image) {
  if (image.size() < 4) return false;
  // Sizes are stored low byte first: 0x40, 0x01 is 320.
  const int width = image[0] | (image[1] << 8);
  const int height = image[2] | (image[3] << 8);
  return x >= 0 && y >= 0 && x + width <= kWidth && y + height <= kHeight;
}

bool GraphicsScreen::blitXor(int x, int y, std::span<const std::uint8_t> image) {
  if (!fits(x, y, image)) return false;
  const int width = image[0] | (image[1] << 8);
  const int height = image[2] | (image[3] << 8);
  const int bytesPerPlane = (width + 7) / 8;
  // A 10 by 5 image has 2 bytes per plane line and needs 4 + 5 * 4 * 2 = 44 bytes. A shorter one
  // is refused before a pixel changes.
  const std::size_t needed = 4 + static_cast<std::size_t>(height) * 4 * bytesPerPlane;
  if (needed > image.size()) return false;
  for (int row = 0; row < height; ++row) {
    // Each row stores its four plane lines one after another.
    const std::uint8_t* planes = &image[4 + row * 4 * bytesPerPlane];
    for (int px = 0; px < width; ++px) {
      const int byte = px / 8;
      const int mask = 0x80 >> (px % 8);
      std::uint8_t flip = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (planes[plane * bytesPerPlane + byte] & mask)
          flip |= static_cast<std::uint8_t>(1 << plane);
      }
      // Plane n supplies bit n: planes 0 and 2 give 5, turning attribute 3 into 6. Drawing the
      // image again turns 6 back into 3.
      pixels_[(y + row) * kWidth + x + px] ^= flip;
    }
  }
  return true;
}

}  // namespace quillow
