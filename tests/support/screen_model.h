// Expected text screens built from the screens' descriptions, and a readable comparison.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.h"

namespace quillow::testing {

// What one cell holds after a framed box on a screen cleared white on cyan: the blue panel with
// its double border in white, the two-column shadow on the right from the row below the top down
// to the row below the box, the one-row shadow below from two columns right of the left edge.
inline TextCell framedBoxCell(int row, int column, int top, int bottom, int left, int right) {
  const bool inside = row >= top && row <= bottom && column >= left && column <= right;
  if (inside) {
    int character = ' ';
    const bool edgeRow = row == top || row == bottom;
    const bool edgeColumn = column == left || column == right;
    if (edgeRow && edgeColumn) {
      character = row == top ? (column == left ? 201 : 187) : (column == left ? 200 : 188);
    } else if (edgeRow) {
      character = 205;
    } else if (edgeColumn) {
      character = 186;
    }
    return TextCell{static_cast<std::uint8_t>(character), colour::kWhite, colour::kBlue};
  }
  const bool rightShadow =
      (column == right + 1 || column == right + 2) && row >= top + 1 && row <= bottom + 1;
  const bool bottomShadow = row == bottom + 1 && column >= left + 2 && column <= right + 1;
  if (rightShadow || bottomShadow) return TextCell{' ', colour::kWhite, colour::kBlack};
  return TextCell{' ', colour::kWhite, colour::kCyan};
}

// A screen cleared white on cyan.
inline TextScreen clearedScreen() {
  TextScreen screen;
  screen.clear(15, 3);
  return screen;
}

// A white-on-cyan screen with one framed box.
inline TextScreen framedBoxScreen(int top, int bottom, int left, int right) {
  TextScreen screen;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      screen.cell(row, column) = framedBoxCell(row, column, top, bottom, left, right);
    }
  }
  return screen;
}

// Puts text into the expected screen, white on blue unless told otherwise.
inline void putText(TextScreen& screen, int row, int column, std::string_view text,
                    int foreground = 15, int background = 1) {
  for (char c : text) {
    screen.cell(row, column++) =
        TextCell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(foreground),
                 static_cast<std::uint8_t>(background)};
  }
}

// "" when every cell's character and colours agree, else the first few differing cells.
inline std::string screenDifferences(const TextScreen& got, const TextScreen& expected) {
  std::string report;
  int count = 0;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const TextCell& g = got.cell(row, column);
      const TextCell& e = expected.cell(row, column);
      if (g == e) continue;
      if (++count <= 6) {
        report += "cell " + std::to_string(row) + "," + std::to_string(column) + ": " +
                  std::to_string(g.character) + " " + std::to_string(g.foreground) + "/" +
                  std::to_string(g.background) + " instead of " + std::to_string(e.character) +
                  " " + std::to_string(e.foreground) + "/" + std::to_string(e.background) + "\n";
      }
    }
  }
  if (count > 6) report += std::to_string(count) + " cells differ\n";
  return report;
}

}  // namespace quillow::testing
