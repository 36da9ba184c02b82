// What shows the screen and delivers key presses: a window, a terminal or a test script.
#pragma once

#include "console/graphics_screen.h"
#include "console/key_press.h"
#include "console/screen_mode.h"
#include "console/text_screen.h"

namespace quillow {

// What a display is handed to show: the active mode and both screens.
struct ScreenView {
  ScreenMode mode = ScreenMode::TextScreen;
  const TextScreen* text = nullptr;
  const GraphicsScreen* graphics = nullptr;
};

class Display {
 public:
  virtual ~Display() = default;
  // Called when the screen has changed and is to be shown.
  virtual void present(const ScreenView& screen) = 0;
  // Blocks until a key press arrives. Throws ProgramExit when no key can come any more
  // (the window was closed, the script ran out).
  virtual KeyPress waitKey() = 0;
  // Never blocks: a waiting key press, or an empty one.
  virtual KeyPress pollKey() = 0;
  // Puts the host display back as it was before the program started.
  virtual void restore() {}
};

}  // namespace quillow
