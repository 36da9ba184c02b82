// What the command line says of the window: its scale and whether it starts full screen.
#pragma once

namespace quillow {

struct WindowOptions {
  int scale = 2;  // whole-number scale of the 640 x 350 frame, 1..8
  bool fullscreen = false;
};

}  // namespace quillow
