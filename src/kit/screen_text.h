// Small helpers for drawing texts at given cells.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace quillow {

// Moves the cursor to (row, column) and prints the text without a line end.
inline void printAt(Console& console, int row, int column, std::string_view text) {
  console.MoveCursor(row, column);
  console.PrintText(text);
}

// As printAt, for a text that may run past the right edge (a field read from a list): only
// the part in columns `column` to 80 is printed; nothing wraps onto the next row.
inline void printClippedAt(Console& console, int row, int column, std::string_view text) {
  if (column > TextScreen::kColumns) return;
  printAt(console, row, column,
          text.substr(0, static_cast<std::size_t>(TextScreen::kColumns - column + 1)));
}

// A string of `count` copies of one code-page-437 character.
inline std::string repeated(int character, int count) {
  return std::string(static_cast<std::size_t>(count < 0 ? 0 : count), static_cast<char>(character));
}

// One row of a frame: `first`, `count` copies of `line`, then `last` (box_characters.h).
inline std::string frameRow(int first, int line, int count, int last) {
  return repeated(first, 1) + repeated(line, count) + repeated(last, 1);
}

}  // namespace quillow
