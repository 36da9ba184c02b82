// The character screen's cells.
#include "console/text_screen.h"

#include <algorithm>

namespace quillow {

// Blanks, scrolls and reads back the grid of cells, which lies row after row in one array.
void TextScreen::clear(std::uint8_t foreground, std::uint8_t background) {
  cells_.fill(TextCell{' ', foreground, background});
}

void TextScreen::scrollUp(std::uint8_t foreground, std::uint8_t background) {
  // Copying forwards suits this overlap, as each cell is read before it is overwritten.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), TextCell{' ', foreground, background});
}

std::string TextScreen::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column)
    text += static_cast<char>(cell(row, column).character);
  return text;
}

}  // namespace quillow
