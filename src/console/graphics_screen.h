// The 640 x 350 screen of colour attributes 0-15, shown through a palette of EGA colours.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/colours.h"

namespace quillow {

class GraphicsScreen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 14;
  // The attribute of the background: what a clear leaves and the paper of text; the
  // background colour of SetColours is the palette entry of this attribute.
  static constexpr std::uint8_t kBackgroundAttribute = 0;

  std::uint8_t pixel(int x, int y) const { return pixels_[y * kWidth + x]; }
  void setPixel(int x, int y, std::uint8_t attribute) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[y * kWidth + x] = attribute & 15;
  }
  const std::array<std::uint8_t, kWidth * kHeight>& pixels() const { return pixels_; }

  void clear() { pixels_.fill(kBackgroundAttribute); }
  // Corners included; what falls outside the screen is clipped.
  void drawLine(int x1, int y1, int x2, int y2, std::uint8_t attribute);
  void drawRect(int x1, int y1, int x2, int y2, std::uint8_t attribute);
  void fillRect(int x1, int y1, int x2, int y2, std::uint8_t attribute);
  // Paints the whole 8 x 14 cell: character pixels in foreground, the rest in attribute 0.
  void drawCharacter(int row, int column, std::uint8_t character, std::uint8_t foreground);
  // Moves every cell row up by one and clears the bottom one.
  void scrollUp();
  // XORs a planar image (width, height, then per row planes 0-3) with its top-left at (x, y).
  // Returns false, changing nothing, when the image does not lie wholly on the screen.
  bool blitXor(int x, int y, std::span<const std::uint8_t> image);
  // True when the image's size (its first four bytes) puts it wholly on the screen at (x, y).
  static bool fits(int x, int y, std::span<const std::uint8_t> image);

  std::array<std::uint8_t, 16> palette = kDefaultPalette;  // attribute -> EGA colour 0-63

 private:
  std::array<std::uint8_t, kWidth * kHeight> pixels_{};
};

}  // namespace quillow
