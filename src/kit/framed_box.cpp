// The framed box and the bevelled panel, drawn step by step as the screens expect them.
#include "kit/framed_box.h"

#include <string>

#include "kit/box_characters.h"

namespace quillow {

// Draws the text screens' boxes cell by cell and the graphics panel line by line, where later
// strokes cover earlier ones, so the order of the steps matters. A box is blue fill, then shadow,
// then border, and needs two free columns to its right and one free row below for the shadow.
// drawMenuScreen hands its lines to drawBoxScreen, which clears the screen, draws the box and
// prints each line in the colours drawFramedBox leaves set.
void drawFramedBox(Console& console, int top, int bottom, int left, int right) {
  console.SetColours(colour::kWhite, colour::kBlue);
  for (int row = top; row <= bottom; ++row) {
    console.MoveCursor(row, left);
    console.PrintBlanks(right - left);
  }
  console.SetColours(std::nullopt, colour::kBlack);
  for (int row = top + 1; row <= bottom + 1; ++row) {
    console.MoveCursor(row, right + 1);
    console.PrintText(" ");
    console.MoveCursor(row, right + 2);
    console.PrintText(" ");
  }
  for (int column = left + 2; column <= right + 1; ++column) {
    console.MoveCursor(bottom + 1, column);
    console.PrintText(" ", true);
  }
  console.SetColours(std::nullopt, colour::kBlue);
  const std::string horizontal(1, static_cast<char>(box::kDoubleHorizontal));
  const std::string vertical(1, static_cast<char>(box::kDoubleVertical));
  for (int column = left + 1; column <= right - 1; ++column) {
    console.MoveCursor(top, column);
    console.PrintText(horizontal);
    console.MoveCursor(bottom, column);
    console.PrintText(horizontal);
  }
  for (int row = top + 1; row <= bottom - 1; ++row) {
    console.MoveCursor(row, left);
    console.PrintText(vertical);
    console.MoveCursor(row, right);
    console.PrintText(vertical);
  }
  auto corner = [&](int row, int column, int character) {
    console.MoveCursor(row, column);
    console.PrintText(std::string(1, static_cast<char>(character)));
  };
  corner(top, left, box::kDoubleTopLeft);
  corner(top, right, box::kDoubleTopRight);
  corner(bottom, left, box::kDoubleBottomLeft);
  corner(bottom, right, box::kDoubleBottomRight);
}

void drawBoxScreen(Console& console, const BoxScreen& screen) {
  console.SetColours(colour::kWhite, colour::kCyan);
  // Cleared after the colours are set, so that the empty screen takes the cyan background.
  console.ClearScreen();
  drawFramedBox(console, screen.top, screen.bottom, screen.left, screen.right);
  for (const BoxLine& line : screen.lines) {
    console.MoveCursor(line.row, line.column);
    console.PrintText(line.text);
  }
  if (screen.hidesCursor) console.MoveCursor(std::nullopt, std::nullopt, false);
}

void drawMenuScreen(Console& console, int top, int bottom, int left, int right,
                    std::initializer_list<BoxLine> lines) {
  drawBoxScreen(console, BoxScreen{top, bottom, left, right, lines});
}

void drawBevelPanel(Console& console, int x1, int y1, int x2, int y2) {
  // The attribute of the panel's shade: green in the default palette, black from here on.
  constexpr int kShade = colour::kGreen;
  console.SetPaletteEntry(kShade, ega::kBlack);
  console.FillRect(x1, y1, x2, y2, colour::kBlue);
  console.DrawRect(x1, y1, x2, y2, kShade);
  console.FillRect(x1 + 10, y1 + 10, x2 - 10, y2 - 10, GraphicsScreen::kBackgroundAttribute);
  // Drawn over two sides of the kShade outline: light at the top and left, dark at the bottom and
  // right makes the frame look raised.
  console.DrawLine(x1, y1, x2, y1, colour::kLightGrey);
  console.DrawLine(x1, y1, x1, y2, colour::kLightGrey);
  // Three nested outlines with the light reversed make the well look sunken. With x1 = 0 and x2 =
  // 100 they run from 8 to 92, 9 to 91 and 10 to 90; the last lies on the edge of the well, so
  // they come after its fill.
  for (int d = 8; d <= 10; ++d) {
    console.DrawLine(x1 + d, y1 + d, x2 - d, y1 + d, kShade);
    console.DrawLine(x1 + d, y2 - d, x2 - d, y2 - d, colour::kLightGrey);
    console.DrawLine(x1 + d, y1 + d, x1 + d, y2 - d, kShade);
    console.DrawLine(x2 - d, y1 + d, x2 - d, y2 - d, colour::kLightGrey);
  }
}

}  // namespace quillow
