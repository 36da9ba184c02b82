// What the command line says of the window: its scale and whether it starts full screen; and
// the scale the window takes on a desktop of a given size.
#pragma once

#include <algorithm>

namespace quillow {

struct WindowOptions {
  int scale = 2;  // whole-number scale of the 640 x 350 frame, 1..8
  bool fullscreen = false;
};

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
