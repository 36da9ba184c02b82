// The window's scale on a desktop smaller than the one asked for: the largest whole scale that
// fits the usable area, the window placed on the screen and the change said on standard error;
// and the choice itself as a table of desktops.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/window_options.h"
#include "case_names.h"
#include "console/frame_render.h"
#include "harness.h"
#include "window_picture.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// Checks which whole scale the window takes, first as plain arithmetic and then on a real window.
// The table tests call fittingScale and defaultScale with made-up areas and need no display.
// WindowFit then starts the program on an X screen of a chosen size and compares picture, size,
// place and error text with one expected scale. A FitCase holds the scale asked for, the usable
// area in pixels and the scale that must come out.
struct FitCase {
  const char* name;
  int asked;
  // A width and height of 0 stand for an unknown area, which leaves the asked scale unchanged.
  int areaWidth;
  int areaHeight;
  int expected;
};

class FittingScale : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingScale, IsTheLargestWholeScaleUpToTheOneAskedThatFits) {
  const FitCase& c = GetParam();
  EXPECT_EQ(fittingScale(c.asked, kFrameWidth, kFrameHeight, c.areaWidth, c.areaHeight),
            c.expected);
}

// The frame is 640 x 350, so scale 3 needs 1920 x 1050, and one pixel less either way gives 2. On
// 3840 x 1000 the width would allow 6 but the height only 2. The result never drops below 1, even
// where 600 x 300 cannot hold one frame.
INSTANTIATE_TEST_SUITE_P(Desktops, FittingScale,
                         ::testing::Values(FitCase{"AskedFitsWithRoomToSpare", 2, 1920, 1080, 2},
                                           FitCase{"AskedFitsExactly", 3, 1920, 1050, 3},
                                           FitCase{"OnePixelShortInHeight", 3, 1920, 1049, 2},
                                           FitCase{"OnePixelShortInWidth", 3, 1919, 1080, 2},
                                           FitCase{"EightOnAnOrdinaryScreen", 8, 1280, 1024, 2},
                                           FitCase{"HeightDecidesOnAWideScreen", 8, 3840, 1000, 2},
                                           FitCase{"NothingFitsStillOne", 4, 600, 300, 1},
                                           FitCase{"OneAskedStaysOne", 1, 7680, 4320, 1},
                                           FitCase{"UnknownAreaKeepsTheAsked", 5, 0, 0, 5}),
                         caseName<FitCase>);

// Without --scale: the largest whole scale at which the window takes about two thirds of the
// usable height, and fits its width.
TEST(DefaultScale, TakesAboutTwoThirdsOfTheHeight) {
  // Two thirds of 1080 is 720, which holds 350 twice; two thirds of 1050 is exactly 700, still 2.
  // At 1280 x 4000 the height would allow 7, but the width stops it at 2. Too small an area gives
  // 1, an unknown one 2.
  const struct {
    int width, height, expected;
  } cases[] = {{1920, 1080, 2}, {3840, 2160, 4}, {2560, 1440, 2}, {1600, 900, 1}, {1920, 1050, 2},
               {7680, 4320, 8}, {1280, 4000, 2}, {600, 300, 1},   {0, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(defaultScale(kFrameWidth, kFrameHeight, c.width, c.height), c.expected)
        << c.width << " x " << c.height;
  }
}

// The real window on a screen of its own size, with the scale given on the command line (none
// for 0).
struct ScreenCase {
  const char* name;
  int screenWidth;
  int screenHeight;
  int asked;
  int expected;
};

class WindowFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowFit, TheWindowTakesTheScaleThatFitsAndSaysSoWhenLess) {
  if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
  const ScreenCase& c = GetParam();
  TempFolder folder;
  WindowProgram program(folder.path(), XSetup{c.screenWidth, c.screenHeight, false});
  std::string why;
  // For 0 the option is left out altogether, so the program has to choose its default scale.
  const std::vector<std::string> arguments =
      c.asked == 0 ? std::vector<std::string>{}
                   : std::vector<std::string>{"--scale", std::to_string(c.asked)};
  ASSERT_TRUE(program.start(why, {}, arguments)) << why;

  const int width = kFrameWidth * c.expected, height = kFrameHeight * c.expected;
  const ExpectedScreen title = headlessScreen("");
  // The window is exactly the scaled frame, so the picture starts at its corner with no margin.
  const Comparison shown = waitForPicture(program.client(), program.window(), title.frame,
                                          {0, 0, c.expected}, title.border, width, height);
  EXPECT_EQ(shown.pictureMismatches, 0) << shown.first;
  EXPECT_EQ(program.client().windowSize(program.window()), std::make_pair(width, height));
  // One pixel is grabbed for the position that comes with it, the window's corner on the screen.
  const auto corner = program.client().grab(program.window(), 0, 0, 1, 1);
  ASSERT_TRUE(corner.has_value());
  EXPECT_GE(corner->x, 0);
  EXPECT_GE(corner->y, 0);
  // At scale 3 on a 1920 wide screen this leaves x = 0 as the only passing place.
  EXPECT_LE(corner->x + width, c.screenWidth);
  EXPECT_LE(corner->y + height, c.screenHeight);

  ASSERT_TRUE(program.client().typeKey(program.window(), "Escape"));
  EXPECT_EQ(program.waitForExit(10s), 0);
  // A message is due only when a given scale was lowered: 8 on 1280 x 1024 must report scale 2 and
  // 1280 x 700. Otherwise the output must be empty.
  const std::string said =
      c.expected == c.asked || c.asked == 0
          ? ""
          : "Quillow: scale " + std::to_string(c.asked) + " does not fit the desktop (" +
                std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight) +
                " usable); the window takes scale " + std::to_string(c.expected) + " (" +
                std::to_string(width) + " x " + std::to_string(height) + ").\n";
  EXPECT_EQ(program.output(), said);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         ::testing::Values(ScreenCase{"EightOnTwelveEighty", 1280, 1024, 8, 2},
                                           ScreenCase{"ThreeFitsFullHdExactlyInWidth", 1920, 1080,
                                                      3, 3},
                                           ScreenCase{"NoneAskedOnFullHd", 1920, 1080, 0, 2},
                                           ScreenCase{"NoneAskedOnUltraHd", 3840, 2160, 0, 4}),
                         caseName<ScreenCase>);

}  // namespace
}  // namespace quillow::testing
