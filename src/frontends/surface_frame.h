// The frame drawn straight into the window's own picture (its SDL surface): rendered into the
// start of the surface's memory, then spread in place to its whole scale, centred on the border
// colour. No texture nor second copy of the frame is kept.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "console/display.h"

namespace quillow {

// Spreads a picture of width x height pixels, stored row after row at the start of `pixels`,
// into the rectangle at (left, top) of a surface `pitch` pixels a row, each pixel as scale x
// scale. Every pixel is moved from the last to the first, so none is overwritten before it is
// read; this holds when pitch >= width * scale and the rectangle lies in the surface.
void spreadInPlace(std::span<std::uint32_t> pixels, int pitch, int width, int height, int scale,
                   int left, int top);

// Draws the screen into the surface at the largest whole scale that fits (at least 1), centred,
// the rest in the screen's border colour.
void drawFrameOnSurface(const ScreenView& screen, SDL_Surface* surface);

}  // namespace quillow
