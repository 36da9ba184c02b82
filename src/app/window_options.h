// What the command line says of the window: its scale and whether it starts full screen; and
// the scale the window takes on a desktop of a given size, asked for or not.
#pragma once

#include <algorithm>

namespace quillow {

struct WindowOptions {
  int scale = 0;  // whole-number scale of the 640 x 350 frame, 1..8; 0: the one that fits
  bool fullscreen = false;
};

// The scale a window takes when none is asked for: the largest whole one (at most 8) at which
// the frame takes at most about two thirds of the usable height (68 in a hundred) and fits its
// width: 2 on a screen of 1080 lines, 4 on one of 2160; at least 1; 2 when the area is not
// known (zero or less).
constexpr int defaultScale(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return 2;
  int scale = 1;
  while (scale < 8 && frameHeight * (scale + 1) * 100 <= areaHeight * 68 &&
         frameWidth * (scale + 1) <= areaWidth)
    ++scale;
  return scale;
}

// The largest whole scale, at most `asked`, at which a frame of frameWidth x frameHeight fits
// in an area of areaWidth x areaHeight (the desktop's usable area); 1 when not even that fits,
// and `asked` when the area is not known (zero or less).
constexpr int fittingScale(int asked, int frameWidth, int frameHeight, int areaWidth,
                           int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return asked;
  const int fits = std::min(areaWidth / frameWidth, areaHeight / frameHeight);
  return std::max(1, std::min(asked, fits));
}

}  // namespace quillow
