// The screens as 80 x 25 terminal cells: UTF-8 text in a foreground and a background colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/graphics_screen.h"
#include "console/text_screen.h"

namespace quillow {

// One character cell as a terminal shows it. Colours are the 16 colours of the text screen.
struct TerminalCell {
  std::string text = " ";
  std::uint8_t foreground = colour::kLightGrey;
  std::uint8_t background = colour::kBlack;
  bool operator==(const TerminalCell&) const = default;
};

struct CellGrid {
  static constexpr int kRows = TextScreen::kRows;
  static constexpr int kColumns = TextScreen::kColumns;
  // Row 1-25, column 1-80.
  const TerminalCell& at(int row, int column) const { return cells[index(row, column)]; }
  TerminalCell& at(int row, int column) { return cells[index(row, column)]; }
  std::array<TerminalCell, kRows * kColumns> cells{};

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }
};

// The text-screen colour (0-15) that shows an EGA colour (0-63) most closely.
std::uint8_t nearestTextColour(int egaColour);

// Every cell as its code-page-437 character in its colours.
CellGrid textScreenCells(const TextScreen& screen);

// Every cell read back from the pixels: a character of the font; a letter picture (drawn one
// pixel line below the top of a cell row, at any horizontal offset, so it may straddle two
// cells; it is given to the cell where its ink starts) as the Cyrillic letter; a single
// colour as a blank; anything else (lines, panel edges) as a blank in the colour that covers
// most of it.
CellGrid graphicsScreenCells(const GraphicsScreen& screen);

}  // namespace quillow
