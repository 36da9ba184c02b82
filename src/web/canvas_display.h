// The page's display: frames drawn on its canvas, keys from the page's key queue.
#pragma once

#include <cstdint>
#include <vector>

#include "console/display.h"
#include "web/page_commands.h"

namespace quillow {

class CanvasDisplay : public Display {
 public:
  // `commands` runs the lists in and out that the page asks for while the program waits.
  explicit CanvasDisplay(PageCommands& commands);
  // Renders the frame and hands its pixels to the page, which puts them on the canvas.
  void present(const ScreenView& screen) override;
  // Waits on the page's Promise of the next key (the key handler resolves it), skipping keys
  // that the PC keyboard does not report; an import or export the page asks for meanwhile is
  // run and the wait goes on.
  KeyPress waitKey() override;
  KeyPress pollKey() override;

 private:
  PageCommands& commands_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace quillow
