// The framed box and the bevelled panel, drawn step by step as the screens expect them.
#include "kit/framed_box.h"

#include <string>

namespace quillow {

void drawFramedBox(Console& console, int top, int bottom, int left, int right) {
  console.SetColours(15, 1);
  for (int row = top; row <= bottom; ++row) {
    console.MoveCursor(row, left);
    console.PrintBlanks(right - left);
  }
  console.SetColours(std::nullopt, 0);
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
  console.SetColours(std::nullopt, 1);
  const std::string horizontal(1, static_cast<char>(205));
  const std::string vertical(1, static_cast<char>(186));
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
  corner(top, left, 201);
  corner(top, right, 187);
  corner(bottom, left, 200);
  corner(bottom, right, 188);
}

void drawMenuScreen(Console& console, int top, int bottom, int left, int right,
                    std::initializer_list<BoxLine> lines) {
  console.SetColours(15, 3);
  console.ClearScreen();
  drawFramedBox(console, top, bottom, left, right);
  for (const BoxLine& line : lines) {
    console.MoveCursor(line.row, line.column);
    console.PrintText(line.text);
  }
  console.MoveCursor(std::nullopt, std::nullopt, false);
}

void drawBevelPanel(Console& console, int x1, int y1, int x2, int y2) {
  console.SetPaletteEntry(2, 0);
  console.FillRect(x1, y1, x2, y2, 1);
  console.DrawRect(x1, y1, x2, y2, 2);
  console.FillRect(x1 + 10, y1 + 10, x2 - 10, y2 - 10, 0);
  console.DrawLine(x1, y1, x2, y1, 7);
  console.DrawLine(x1, y1, x1, y2, 7);
  for (int d = 8; d <= 10; ++d) {
    console.DrawLine(x1 + d, y1 + d, x2 - d, y1 + d, 2);
    console.DrawLine(x1 + d, y2 - d, x2 - d, y2 - d, 7);
    console.DrawLine(x1 + d, y1 + d, x1 + d, y2 - d, 2);
    console.DrawLine(x2 - d, y1 + d, x2 - d, y2 - d, 7);
  }
}

}  // namespace quillow
