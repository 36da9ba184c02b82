// The page's display: frames drawn on its canvas, keys from the page's key queue.
#pragma once

#include <cstdint>
#include <vector>

#include "console/display.h"

namespace quillow {

class CanvasDisplay : public Display {
 public:
  CanvasDisplay();
  // Renders the frame and hands its pixels to the page, which puts them on the canvas.
  void present(const ScreenView& screen) override;
  // Waits on the page's Promise of the next key (the key handler resolves it), skipping keys
  // that the PC keyboard does not report.
  KeyPress waitKey() override;
  KeyPress pollKey() override;

 private:
  std::vector<std::uint32_t> pixels_;
};

}  // namespace quillow
