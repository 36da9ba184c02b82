// Mixed-text rendering.
#include "cyrillic/mixed_text.h"

#include <string>

#include "cyrillic/letter_codes.h"

namespace quillow {

namespace {

// True when a picture drawn with its top-left corner at (x, y) lies wholly on the screen.
bool fitsOnScreen(int x, int y, std::span<const std::uint8_t> image) {
  if (image.size() < 4) return false;
  const int width = image[0] | (image[1] << 8);
  const int height = image[2] | (image[3] << 8);
  return x >= 0 && y >= 0 && x + width <= GraphicsScreen::kWidth &&
         y + height <= GraphicsScreen::kHeight;
}

}  // namespace

void DrawMixedText(Console& console, const GlyphTable& glyphs, TextPen& pen,
                   std::string_view text) {
  for (char c : text) {
    const int byte = static_cast<unsigned char>(c);
    // What falls past the screen's edge (a long field read from a list) is clipped.
    if (isLetterCode(byte)) {
      if (fitsOnScreen(pen.x, pen.y, glyphs.image(byte)))
        console.BlitXor(pen.x, pen.y, glyphs.image(byte));
    } else if (pen.column >= 1 && pen.column <= TextScreen::kColumns) {
      console.MoveCursor(pen.row, pen.column);
      console.PrintText(std::string(1, c));
    }
    pen.x += 8;
    pen.column += 1;
  }
}

void drawLetterInCell(Console& console, const GlyphTable& glyphs, int code, int row, int column) {
  console.BlitXor(8 * (column - 1), 14 * (row - 1) + 1, glyphs.image(code));
}

}  // namespace quillow
