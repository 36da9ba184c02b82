// The screen furniture: the character-drawn framed box and the bevelled graphics panel.
#pragma once

#include "console/console.h"

namespace quillow {

// A blue panel with a white double-line border and a black shadow, rows and columns 1-based,
// corners included. Leaves the colours at white on blue.
void drawFramedBox(Console& console, int top, int bottom, int left, int right);

// A raised blue frame around a sunken well, drawn with lines on the graphics screen. Makes
// attribute 2 show black until the next mode switch.
void drawBevelPanel(Console& console, int x1, int y1, int x2, int y2);

}  // namespace quillow
