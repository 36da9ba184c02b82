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
#include "console/version.h"
#include "harness.h"
#include "window_picture.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;
using xsession::WindowPicture;

constexpr int kScale = 2;

TEST(WindowSmoke, TitleScreenInTheRealWindowThenEscEndsTheProgram) {
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried";

  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1920, 1080, why)) << why;
  xsession::XClient client;
  ASSERT_TRUE(client.open(server.displayName())) << "cannot connect to " << server.displayName();
  ASSERT_TRUE(client.hasXTest());

  // What the headless run shows on the title screen, in display colours.
  const ExpectedScreen expected = headlessScreen("");
  const std::vector<std::uint32_t>& frame = expected.frame;
  const std::uint32_t border = expected.border;

  TempFolder folder;
  TempFolder logs;
  const pid_t pid = startQuillow(folder.path(), server.displayName(), logs.path() / "output");
  ASSERT_GT(pid, 0);
  const unsigned long window = client.waitForWindow(kProgramTitle, 10s);
  if (window == 0) {
    waitForExit(pid, 0ms);
    FAIL() << "no window titled \"" << kProgramTitle
           << "\" appeared; output: " << logs.read("output");
  }

  // The screen at twice its size, pixel for pixel.
  const Comparison title = waitForPicture(client, window, frame, {0, 0, kScale}, border,
                                          kFrameWidth * kScale, kFrameHeight * kScale);
  EXPECT_EQ(title.pictureMismatches, 0) << title.first;

  // A larger window keeps the integer scale, centred, the rest in the border colour.
  client.resizeWindow(window, 1400, 760);
  const Comparison boxed =
      waitForPicture(client, window, frame, {60, 30, kScale}, border, 1400, 760);
  EXPECT_EQ(boxed.pictureMismatches, 0) << boxed.first;
  EXPECT_EQ(boxed.borderMismatches, 0) << boxed.first;

  ASSERT_TRUE(client.typeKey(window, "Escape"));
  EXPECT_EQ(waitForExit(pid, 10s), 0) << "output: " << logs.read("output");
  EXPECT_EQ(logs.read("output"), "");
  EXPECT_TRUE(folder.names().empty());
}

// SDL wakes its waiting loop with a message to the window on a second connection; a server
// that takes it only after the window has gone must not turn a clean exit into an X error.
TEST(WindowSmoke, AWakeUpTheServerTakesAfterTheWindowHasGoneLeavesTheExitClean) {
  if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";
  TempFolder folder;
  TempFolder logs;
  WindowProgram program(folder.path());
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string why;
  ASSERT_TRUE(program.start(
      why,
      {{"LD_PRELOAD", QUILLOW_LATE_WAKE_UP_SHIM},
       {"QUILLOW_LATE_WAKE_UP_NOTE", (logs.path() / "note").string()},
       // The sanitizers' run-time must otherwise be the first library of the process.
       {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}}))
      << why;
  xsession::XClient& client = program.client();
  const ExpectedScreen title = headlessScreen("");
  EXPECT_EQ(waitForPicture(client, program.window(), title.frame, {0, 0, kScale}, title.border,
                           kFrameWidth * kScale, kFrameHeight * kScale)
                .pictureMismatches,
            0);

  ASSERT_TRUE(client.typeKey(program.window(), "Escape"));
  EXPECT_EQ(program.waitForExit(10s), 0) << "output: " << program.output();
  EXPECT_EQ(program.output(), "");
  EXPECT_EQ(logs.read("note"), "sent late\n");
}

}  // namespace
}  // namespace quillow::testing
