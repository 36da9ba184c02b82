// The screen furniture: the character-drawn framed box and the bevelled graphics panel.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace quillow {

// A blue panel with a white double-line border and a black shadow, rows and columns 1-based,
// corners included. Leaves the colours at white on blue.
void drawFramedBox(Console& console, int top, int bottom, int left, int right);

// One line of text inside a framed box, at its row and column.
struct BoxLine {
  int row = 1;
  int column = 1;
  std::string_view text;
};

// A screen of one framed box and its lines: a menu, a notice or an error message.
struct BoxScreen {
  int top = 1;
  int bottom = 1;
  int left = 12;
  int right = 68;
  std::vector<BoxLine> lines = {};
  bool hidesCursor = true;  // false: the text cursor stays shown or hidden as it was
};

// White on cyan cleared, the framed box, its lines in white on blue, then the text cursor hidden
// unless the screen keeps it. Leaves the colours at white on blue.
void drawBoxScreen(Console& console, const BoxScreen& screen);

// A menu screen: a box screen with the text cursor hidden.
void drawMenuScreen(Console& console, int top, int bottom, int left, int right,
                    std::initializer_list<BoxLine> lines);

// A raised blue frame around a sunken well, drawn with lines on the graphics screen. Makes
// attribute 2 show black until the next mode switch.
void drawBevelPanel(Console& console, int x1, int y1, int x2, int y2);

}  // namespace quillow
