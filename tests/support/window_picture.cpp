// The real window's pixels against the headless frame (see window_picture.h).
#include "window_picture.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "console/colours.h"
#include "console/frame_render.h"
#include "harness.h"

namespace quillow::testing {

using namespace std::chrono_literals;

// The keys run in a fresh temporary folder, so the expected picture depends on the script alone
// and not on files left by another test. Frame and border are both taken from the console as it
// stands after the run.
ExpectedScreen headlessScreen(const std::string& keys) {
  TempFolder folder;
  ProgramRun headless(folder);
  headless.run(keys);
  ExpectedScreen expected;
  expected.frame.resize(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  renderFrame(headless.console().view(), expected.frame);
  expected.border = borderColour(headless.console().view());
  return expected;
}

// Walks over the window's pixels rather than the frame's, so that the margins are checked as well:
// each window pixel is traced back to the frame pixel it should enlarge, or else held against the
// border colour.
Comparison compareWindow(const xsession::WindowPicture& window,
                         const std::vector<std::uint32_t>& frame, FramePlacement placement,
                         std::uint32_t border) {
  Comparison result;
  const int scale = placement.scale;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const std::uint32_t got = window.pixels[static_cast<std::size_t>(y) * window.width + x];
      // With left 40 and scale 2, x 40 and 41 both give fx 0. Division rounds towards zero, so x
      // 39 gives 0 too; the test of x and y against the corner is what keeps such pixels out of
      // the picture.
      const int fx = (x - placement.left) / scale, fy = (y - placement.top) / scale;
      const bool inPicture =
          x >= placement.left && y >= placement.top && fx < kFrameWidth && fy < kFrameHeight;
      const std::uint32_t want =
          inPicture ? frame[static_cast<std::size_t>(fy) * kFrameWidth + fx] : border;
      if (got == want) continue;
      (inPicture ? result.pictureMismatches : result.borderMismatches) += 1;
      // Only the first mismatch, counted row by row from the top, is put into words; the later
      // ones only add to the counts.
      if (result.first.empty()) {
        std::ostringstream text;
        text << "at (" << x << "," << y << ") got 0x" << std::hex << got << " want 0x" << want;
        result.first = text.str();
      }
    }
  }
  return result;
}

Comparison waitForPicture(xsession::XClient& client, unsigned long window,
                          const std::vector<std::uint32_t>& frame, FramePlacement placement,
                          std::uint32_t border, int width, int height) {
  Comparison last;
  last.first = "the window could not be grabbed";
  // Stands for "nothing compared yet", so a window that is never grabbed cannot pass for one with
  // no mismatches.
  last.pictureMismatches = -1;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const auto picture = client.grab(window)) {
      if (picture->width == width && picture->height == height) {
        last = compareWindow(*picture, frame, placement, border);
        if (last.pictureMismatches == 0 && last.borderMismatches == 0) return last;
      } else {
        // The latest grab had another size, so the counts of an earlier comparison no longer
        // describe the window.
        last.first =
            "window is " + std::to_string(picture->width) + "x" + std::to_string(picture->height);
        last.pictureMismatches = -1;
      }
    }
    std::this_thread::sleep_for(20ms);
  }
  return last;
}

// A window 2.5 times the frame both ways gets scale 2 and a margin of a quarter frame on each
// side. One smaller than the frame still gets scale 1, and its left or top then turns negative.
FramePlacement centredPlacement(int width, int height) {
  const int scale = std::max(1, std::min(width / kFrameWidth, height / kFrameHeight));
  return FramePlacement{(width - kFrameWidth * scale) / 2, (height - kFrameHeight * scale) / 2,
                        scale};
}

}  // namespace quillow::testing
