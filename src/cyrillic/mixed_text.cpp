// Mixed-text rendering.
#include "cyrillic/mixed_text.h"

#include <string>

#include "cyrillic/letter_codes.h"

namespace quillow {

void DrawMixedText(Console& console, const GlyphTable& glyphs, TextPen& pen,
                   std::string_view text) {
  for (char c : text) {
    const int byte = static_cast<unsigned char>(c);
    // What falls past the screen's edge (a long field read from a list) is clipped.
    if (isLetterCode(byte)) {
      if (GraphicsScreen::fits(pen.x, pen.y, glyphs.image(byte)))
        console.BlitXor(pen.x, pen.y, glyphs.image(byte));
    } else if (pen.column >= 1 && pen.column <= TextScreen::kColumns) {
      console.MoveCursor(pen.row, pen.column);
      console.PrintText(std::string(1, c));
    }
    pen.x += 8;
    pen.column += 1;
  }
}

void DrawLetterInCell(Console& console, const GlyphTable& glyphs, int code, int row, int column) {
  console.BlitXor(8 * (column - 1), 14 * (row - 1) + 1, glyphs.image(code));
}

}  // namespace quillow
