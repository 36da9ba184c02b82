// Comparing the real window's pixels with the frame the headless run renders, scaled by whole
// pixels and centred on the border colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "x_session.h"

namespace quillow::testing {

// What the headless run of the program shows after a key script: the frame in display colours
// and the border colour.
struct ExpectedScreen {
  std::vector<std::uint32_t> frame;
  std::uint32_t border = 0;
};
ExpectedScreen headlessScreen(const std::string& keys);

// Where the frame is expected in the window: its top-left corner and its whole scale.
struct FramePlacement {
  int left = 0;
  int top = 0;
  int scale = 2;
};

// How many window pixels differ from the frame so placed, and how many of the others differ
// from `border`; the first mismatch is described in `first`.
struct Comparison {
  long pictureMismatches = 0;
  long borderMismatches = 0;
  std::string first;
};

Comparison compareWindow(const xsession::WindowPicture& window,
                         const std::vector<std::uint32_t>& frame, FramePlacement placement,
                         std::uint32_t border);

// Grabs the window until it is width x height and shows the expected picture, or the time runs
// out; pictureMismatches is -1 when it never had that size.
Comparison waitForPicture(xsession::XClient& client, unsigned long window,
                          const std::vector<std::uint32_t>& frame, FramePlacement placement,
                          std::uint32_t border, int width, int height);

// Where a window of width x height shows the frame: the largest whole scale that fits, centred.
FramePlacement centredPlacement(int width, int height);

}  // namespace quillow::testing
