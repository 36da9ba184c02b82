// The folder's lock comes before the display: a program refused on a busy folder shows no
// window and does not take the terminal over while it waits, only its refusal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "console/folder_lock.h"
#include "console/host_files.h"
#include "console/version.h"
#include "harness.h"
#include "terminal_tmux.h"
#include "window_program.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// The test holds the folder's lock itself for the whole run, so the started program can only wait
// and then refuse; the X client watches the private server for windows meanwhile.
TEST(StartupLock, ARefusedStartShowsNoWindowWhileItWaitsForTheFolder) {
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1600, 900, why)) << why;
  xsession::XClient client;
  ASSERT_TRUE(client.open(server.displayName()));
  client.passOverErrors();

  TempFolder folder;
  // The output goes to a folder of its own, so the lists folder gets no file from the test.
  TempFolder logs;
  PosixHostFiles host(folder.path().string());
  // Taken before the program starts and kept until the test's end. Declared after the folder and
  // host, it is destroyed before them.
  const FolderLock held(host, HostLockKind::Exclusive, 0ms);  // another program's run
  const pid_t pid = startQuillow(folder.path(), server.displayName(), logs.path() / "output");
  ASSERT_GT(pid, 0);
  // Until the refusal's box comes (after the wait for the lock), no window of the program.
  unsigned long box = 0;
  bool windowSeen = false;
  for (auto until = std::chrono::steady_clock::now() + 15s;
       box == 0 && std::chrono::steady_clock::now() < until;) {
    // Once true it stays true, so a window seen in one pass still counts if it has gone by the
    // next. It is looked for before the box, so the pass that finds the box checks too.
    windowSeen = windowSeen || client.findViewableWindow(kProgramTitle) != 0;
    box = client.findViewableWindow("Quillow");
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(windowSeen) << "a window showed before the refusal";
  ASSERT_NE(box, 0u) << "no message box came: " << logs.read("output");
  // The box keeps the program running until it is dismissed, so the key must come before the wait
  // for exit status 1.
  ASSERT_TRUE(client.typeKey(box, "Return"));
  EXPECT_EQ(waitForExit(pid, 10s), 1);
  // The whole output is compared, so one extra line would fail the test too.
  EXPECT_EQ(logs.read("output"),
            "Quillow cannot start: another Quillow is using the lists folder " +
                folder.path().string() + ".\n");
}

TEST(StartupLock, ARefusedStartInTheTerminalLeavesItAsItWasWhileItWaits) {
  TempFolder folder;
  PosixHostFiles host(folder.path().string());
  const FolderLock held(host, HostLockKind::Exclusive, 0ms);
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  bool takenOver = false;
  // Only notes that the exit marker has shown; the status itself is checked after the loop.
  int ended = -1;
  for (auto until = std::chrono::steady_clock::now() + 15s;
       ended < 0 && std::chrono::steady_clock::now() < until;) {
    // Asked before the marker is looked for, so the last pass samples the terminal as well.
    takenOver = takenOver || tmux.alternateScreen();
    if (tmux.screen().find(kExitMarker) != std::string::npos) ended = 1;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(takenOver) << "the terminal was taken over before the refusal";
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "1")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Quillow cannot start: another Quillow is using the lists folder"),
            std::string::npos)
      << tmux.screen();
}

}  // namespace
}  // namespace quillow::testing
