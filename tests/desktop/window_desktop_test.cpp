// The window as a desktop meets it: the program's icon on the window, read back through X, and
// a window destroyed by another client (`xdotool windowclose`) ending the program as a close
// does, with status 0 and nothing on standard error.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app_icon.h"
#include "case_names.h"
#include "console/frame_render.h"
#include "frontends/window_icon.h"
#include "harness.h"
#include "window_picture.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

TEST(WindowDesktop, TheWindowCarriesTheInstalledIconOfItsSize) {
  if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
  TempFolder folder;
  WindowProgram program(folder.path());
  std::string why;
  ASSERT_TRUE(program.start(why)) << why;

  const auto icon = program.client().windowIcon(program.window());
  ASSERT_TRUE(icon.has_value()) << "the window has no _NET_WM_ICON";
  ASSERT_EQ(icon->width, kWindowIconSide);
  ASSERT_EQ(icon->height, kWindowIconSide);
  // The very picture the package installs as icons/hicolor/64x64/apps/quillow.png, opaque.
  const std::vector<std::uint32_t> installed = appIconPixels(dataFolder(), kWindowIconSide);
  long wrong = 0;
  for (std::size_t i = 0; i < installed.size(); ++i) {
    wrong += icon->pixels[i] != (0xFF000000u | installed[i]);
  }
  EXPECT_EQ(wrong, 0);

  ASSERT_TRUE(program.client().typeKey(program.window(), "Escape"));
  EXPECT_EQ(program.waitForExit(10s), 0);
}

// Where the window is closed from outside: on the title screen, and in the main menu with the
// Russian letters loaded.
struct OutsideCloseCase {
  const char* name;
  const char* keysBefore;  // X key names typed first, one each
};

class WindowClosedFromOutside : public ::testing::TestWithParam<OutsideCloseCase> {};

TEST_P(WindowClosedFromOutside, EndsCleanlyWithStatusZeroAndNoXlibText) {
  if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string xdotool = xsession::findProgram("xdotool");
  if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
  TempFolder folder;
  WindowProgram program(folder.path());
  std::string why;
  ASSERT_TRUE(program.start(why)) << why;
  const ExpectedScreen title = headlessScreen("");
  ASSERT_EQ(waitForPicture(program.client(), program.window(), title.frame, {0, 0, 2}, title.border,
                           kFrameWidth * 2, kFrameHeight * 2)
                .pictureMismatches,
            0);
  const std::string before = GetParam().keysBefore;
  if (!before.empty()) {
    ASSERT_TRUE(program.client().typeKey(program.window(), before));
    const ExpectedScreen menu = headlessScreen("{Enter}");
    ASSERT_EQ(waitForPicture(program.client(), program.window(), menu.frame, {0, 0, 2}, menu.border,
                             kFrameWidth * 2, kFrameHeight * 2)
                  .pictureMismatches,
              0);
  }

  const std::string command = "DISPLAY=" + program.displayName() + " " + xdotool + " windowclose " +
                              std::to_string(program.window());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(program.waitForExit(10s), 0) << "output: " << program.output();
  EXPECT_EQ(program.output(), "");
  EXPECT_TRUE(folder.names().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, WindowClosedFromOutside,
                         ::testing::Values(OutsideCloseCase{"OnTheTitleScreen", ""},
                                           OutsideCloseCase{"InTheMainMenu", "Return"}),
                         caseName<OutsideCloseCase>);

}  // namespace
}  // namespace quillow::testing
