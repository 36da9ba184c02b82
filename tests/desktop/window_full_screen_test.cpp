// The real window under a window manager: Alt+Enter to full screen and back with the picture
// exact at its whole scale and the screen never seeing the key, and the aspect kept on resizing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "console/frame_render.h"
#include "harness.h"
#include "window_picture.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// A 1920 x 1080 screen: full screen shows the frame at three times its size, 15 pixels from
// the top, where the window shows it at twice.
constexpr XSetup kDesktop{1920, 1080, true};
constexpr int kWindowWidth = kFrameWidth * 2, kWindowHeight = kFrameHeight * 2;

// The program in its window on a desktop with a window manager, showing the title screen at
// twice its size.
class WindowFullScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (xsession::findProgram("openbox").empty()) GTEST_SKIP() << "openbox is not installed";
    std::string why;
    ASSERT_TRUE(program.start(why)) << why;
    const Comparison shown = waitForPicture(program.client(), program.window(), title.frame,
                                            kWindowed, title.border, kWindowWidth, kWindowHeight);
    ASSERT_EQ(shown.pictureMismatches, 0) << shown.first;
  }

  static constexpr FramePlacement kWindowed{0, 0, 2};
  TempFolder folder;
  WindowProgram program{folder.path(), kDesktop};
  const ExpectedScreen title = headlessScreen("");
};

void typeAltEnter(WindowProgram& program, const std::string& enterKey) {
  std::string why;
  xsession::KeyStroke stroke;
  stroke.key = enterKey;
  stroke.alt = true;
  ASSERT_TRUE(program.client().typeStrokes(program.window(), {stroke}, why)) << why;
}

TEST_F(WindowFullScreen, AltEnterTogglesFullScreenAndBackAndTheScreenNeverSeesIt) {
  auto& client = program.client();
  const unsigned long window = program.window();
  const FramePlacement windowed = kWindowed;
  Comparison shown;

  // Both Enter keys toggle; the title screen, which leaves on Enter, stays where it is.
  for (const char* enter : {"Return", "KP_Enter"}) {
    SCOPED_TRACE(enter);
    typeAltEnter(program, enter);
    shown = waitForPicture(client, window, title.frame, centredPlacement(1920, 1080), title.border,
                           1920, 1080);
    EXPECT_EQ(shown.pictureMismatches, 0) << shown.first;
    EXPECT_EQ(shown.borderMismatches, 0) << shown.first;
    typeAltEnter(program, enter);
    shown = waitForPicture(client, window, title.frame, windowed, title.border, kWindowWidth,
                           kWindowHeight);
    EXPECT_EQ(shown.pictureMismatches, 0) << shown.first;
    EXPECT_EQ(shown.borderMismatches, 0) << shown.first;
  }

  // Keys still reach the screens, one Enter making one step: the main menu.
  ASSERT_TRUE(client.typeKey(window, "Return"));
  const ExpectedScreen menu = headlessScreen("{Enter}");
  shown = waitForPicture(client, window, menu.frame, windowed, menu.border, kWindowWidth,
                         kWindowHeight);
  EXPECT_EQ(shown.pictureMismatches, 0) << shown.first;
  ASSERT_TRUE(client.typeKey(window, "Escape"));
  EXPECT_EQ(program.waitForExit(10s), 0) << program.output();
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(WindowFullScreen, ResizedWindowKeepsTheScreensAspect) {
  auto& client = program.client();
  const unsigned long window = program.window();

  // Far wider than the screen's 640 : 350, as a drag of the window's right edge asks.
  client.resizeWindow(window, 1700, 760);
  std::pair<int, int> size{kWindowWidth, kWindowHeight};
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (size == std::pair{kWindowWidth, kWindowHeight} &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
    size = client.windowSize(window);
  }
  const auto [width, height] = size;
  ASSERT_NE(size, (std::pair{kWindowWidth, kWindowHeight})) << "the window was not resized";
  // Within a pixel of the aspect, as whole pixels allow.
  EXPECT_LE(std::abs(width * kFrameHeight - height * kFrameWidth), kFrameWidth)
      << width << " x " << height;
  RecordProperty("resized", std::to_string(width) + "x" + std::to_string(height));
  const Comparison shown = waitForPicture(
      client, window, title.frame, centredPlacement(width, height), title.border, width, height);
  EXPECT_EQ(shown.pictureMismatches, 0) << shown.first;
  EXPECT_EQ(shown.borderMismatches, 0) << shown.first;
}

}  // namespace
}  // namespace quillow::testing
