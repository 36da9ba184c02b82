// The real window under a private X server: the title screen as the headless run draws it,
// letterboxed in the border colour when the window grows, and Esc ending the program cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "console/colours.h"
#include "console/frame_render.h"
#include "harness.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;
using xsession::WindowPicture;

constexpr int kScale = 2;

// How many window pixels differ from `frame` scaled up and placed at (left, top), and how many
// of the others differ from `border`; the first mismatch is described in `first`.
struct Comparison {
  long pictureMismatches = 0;
  long borderMismatches = 0;
  std::string first;
};

Comparison compare(const WindowPicture& window, const std::vector<std::uint32_t>& frame, int left,
                   int top, std::uint32_t border) {
  Comparison result;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const std::uint32_t got = window.pixels[static_cast<std::size_t>(y) * window.width + x];
      const int fx = (x - left) / kScale, fy = (y - top) / kScale;
      const bool inPicture = x >= left && y >= top && fx < kFrameWidth && fy < kFrameHeight;
      const std::uint32_t want =
          inPicture ? frame[static_cast<std::size_t>(fy) * kFrameWidth + fx] : border;
      if (got == want) continue;
      (inPicture ? result.pictureMismatches : result.borderMismatches) += 1;
      if (result.first.empty()) {
        std::ostringstream text;
        text << std::hex << "at (" << std::dec << x << "," << y << ") got 0x" << std::hex << got
             << " want 0x" << want;
        result.first = text.str();
      }
    }
  }
  return result;
}

// Grabs the window until it shows the expected picture or the time runs out.
Comparison waitForPicture(xsession::XClient& client, unsigned long window,
                          const std::vector<std::uint32_t>& frame, int left, int top,
                          std::uint32_t border, int width, int height) {
  Comparison last;
  last.first = "the window could not be grabbed";
  last.pictureMismatches = -1;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const auto picture = client.grab(window)) {
      if (picture->width == width && picture->height == height) {
        last = compare(*picture, frame, left, top, border);
        if (last.pictureMismatches == 0 && last.borderMismatches == 0) return last;
      } else {
        last.first =
            "window is " + std::to_string(picture->width) + "x" + std::to_string(picture->height);
        last.pictureMismatches = -1;
      }
    }
    std::this_thread::sleep_for(20ms);
  }
  return last;
}

TEST(WindowSmoke, TitleScreenInTheRealWindowThenEscEndsTheProgram) {
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried";

  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1600, 900, why)) << why;
  xsession::XClient client;
  ASSERT_TRUE(client.open(server.displayName())) << "cannot connect to " << server.displayName();
  ASSERT_TRUE(client.hasXTest());

  // What the headless run shows on the title screen, in display colours.
  TempFolder expectedFolder;
  ProgramRun headless(expectedFolder);
  headless.run("");
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
  renderFrame(headless.console().view(), frame);
  const std::uint32_t border = borderColour(headless.console().view());

  TempFolder folder;
  TempFolder logs;
  const pid_t pid = startQuillow(folder.path(), server.displayName(), logs.path() / "output");
  ASSERT_GT(pid, 0);
  const unsigned long window = client.waitForWindow("Quillow 1.1", 10s);
  if (window == 0) {
    waitForExit(pid, 0ms);
    FAIL() << "no window titled \"Quillow 1.1\" appeared; output: "
           << readWholeFile(logs.path() / "output");
  }

  // The screen at twice its size, pixel for pixel.
  const Comparison title = waitForPicture(client, window, frame, 0, 0, border, kFrameWidth * kScale,
                                          kFrameHeight * kScale);
  EXPECT_EQ(title.pictureMismatches, 0) << title.first;

  // A larger window keeps the integer scale, centred, the rest in the border colour.
  client.resizeWindow(window, 1400, 760);
  const Comparison boxed = waitForPicture(client, window, frame, 60, 30, border, 1400, 760);
  EXPECT_EQ(boxed.pictureMismatches, 0) << boxed.first;
  EXPECT_EQ(boxed.borderMismatches, 0) << boxed.first;

  ASSERT_TRUE(client.typeKey(window, "Escape"));
  EXPECT_EQ(waitForExit(pid, 10s), 0) << "output: " << readWholeFile(logs.path() / "output");
  EXPECT_EQ(readWholeFile(logs.path() / "output"), "");
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace quillow::testing
