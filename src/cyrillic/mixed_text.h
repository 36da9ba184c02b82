// Drawing text that mixes plain characters and Russian letter pictures on the graphics screen.
#pragma once

#include <string_view>

#include "console/console.h"
#include "cyrillic/glyph_table.h"

namespace quillow {

// The one shared pen: the cell of the next byte and the pixel place of the next letter picture.
struct TextPen {
  int row = 1;
  int column = 1;
  int x = 0;  // 8 * (column - 1)
  int y = 1;  // 14 * (row - 1) + 1

  // Puts the pen at a cell, with the pixel place that belongs to it.
  void moveTo(int newRow, int newColumn) {
    row = newRow;
    column = newColumn;
    x = 8 * (newColumn - 1);
    y = 14 * (newRow - 1) + 1;
  }
};

// Draws text at the pen: letter codes as their pictures by XOR, other bytes as characters in
// the current foreground colour. Advances column and x, never row or y. Bytes that fall past
// the right edge of the screen are not drawn (the pen still advances).
void DrawMixedText(Console& console, const GlyphTable& glyphs, TextPen& pen, std::string_view text);

// Draws one letter picture by XOR in the cell at (row, column), one pixel line low.
void DrawLetterInCell(Console& console, const GlyphTable& glyphs, int code, int row, int column);

}  // namespace quillow
