// The tests' one reader of character cells out of pixels: a cell's 8 x 14 pixels as a character
// of the font, or 8 x 10 pixels as a letter picture; strict where the program's own cell reader
// (frontends/cell_classifier.h) is lenient, so that a wrong pixel reads as no character at all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "console/graphics_screen.h"

namespace quillow::testing {

// The lowest font code whose 8 x 14 picture has ink exactly where `isInk` says, or -1.
int fontCodeOf(const std::function<bool(int x, int y)>& isInk);
// The letter code whose 8 x 10 picture has ink exactly where `isInk` says, or -1.
int letterShapeOf(const std::function<bool(int x, int y)>& isInk);

// A cell of the graphics screen read as a character: every 8 x 14 cell whose pixels are exactly
// one character of the font in one foreground on attribute 0 yields that character; any other
// cell yields '\x01' (a cell of attribute 0 alone reads as a blank).
struct GraphicsCell {
  char character = ' ';
  int foreground = 0;  // attribute of the ink, 0 for a blank cell
  bool matched = false;
};
GraphicsCell graphicsCellAt(const GraphicsScreen& screen, int row, int column);
std::string graphicsTextAt(const GraphicsScreen& screen, int row, int column, int length);

// A letter picture: its code (-1 for none) and the one attribute of its ink.
struct LetterPicture {
  int code = -1;
  int ink = 0;
};
// The 8 x 10 pixels with their top-left at (x, y) as a letter picture in one ink on attribute 0.
LetterPicture letterPictureAtPixel(const GraphicsScreen& screen, int x, int y);
// The letter picture alone in the cell: one pixel line below its top, the other four lines of
// the cell attribute 0.
LetterPicture letterPictureInCell(const GraphicsScreen& screen, int row, int column);

// True when the 8 x 10 pixels with their top-left at (x, y) are exactly the letter's picture
// (ink in attribute 15 on attribute 0).
bool letterPictureAt(const GraphicsScreen& screen, int x, int y, int code);
// True when the whole cell holds only the letter's picture (in attribute 15), one pixel line
// below its top.
bool letterInCell(const GraphicsScreen& screen, int row, int column, int code);
// The letter code whose picture (in attribute 15) has its top-left corner at pixel (x, y), the
// pixel line above it blank, or -1.
int letterCodeAtPixel(const GraphicsScreen& screen, int x, int y);
// The letter code whose picture (in attribute 15) stands alone in the cell, or -1.
int letterCodeAt(const GraphicsScreen& screen, int row, int column);

// The bytes a row shows: characters of the font, letter codes for letter pictures (in
// attribute 15), '\x01' for a cell that is neither.
std::string mixedTextAt(const GraphicsScreen& screen, int row, int column, int length);
// The ink colour of every non-blank cell in the range, or -1 when they differ.
int inkOf(const GraphicsScreen& screen, int row, int column, int length);

}  // namespace quillow::testing
