// When frames reach the display: on a wait only if the screen changed, during long work at
// most about 60 times a second.
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "harness.h"

namespace quillow::testing {
namespace {

TEST(FramePacing, KeysThatChangeNothingPresentNoFrame) {
  TempFolder folder;
  ProgramRun plain(folder);
  plain.run("{Enter}");
  ProgramRun ignored(folder);
  ignored.run("{Enter}xyz7{F1}{Up}{Tab}");
  EXPECT_EQ(ignored.display().keyWaits(), plain.display().keyWaits() + 7);
  EXPECT_EQ(ignored.display().framesPresented(), plain.display().framesPresented());
  // The file menu and back: both screens are new, so each wait after them shows a frame.
  ProgramRun menus(folder);
  menus.run("{Enter}2{Esc}");
  EXPECT_EQ(menus.display().framesPresented(), plain.display().framesPresented() + 2);
}

TEST(FramePacing, PollsDuringLongWorkPresentAtMostEvery16Milliseconds) {
  ConsoleFixture f(0);
  f.console.PrintText("working");
  f.console.PollKey();
  EXPECT_EQ(f.display.framesPresented(), 1u);
  for (int i = 0; i < 100; ++i) {
    f.console.PrintText(".");
    f.console.PollKey();
    f.clock.advance(1);
  }
  // 100 ms of work, a change before every poll: one frame per 16 ms.
  EXPECT_EQ(f.display.framesPresented(), 1u + 100 / 16);
  const std::uint64_t afterWork = f.display.framesPresented();
  f.clock.advance(1000);
  for (int i = 0; i < 10; ++i) f.console.PollKey();
  // The last change had not been shown yet: one more frame, then nothing while nothing changes.
  EXPECT_EQ(f.display.framesPresented(), afterWork + 1);
  f.display.addKey(KeyPress::character('q'));
  EXPECT_EQ(f.console.WaitKey(), KeyPress::character('q'));
  EXPECT_EQ(f.display.framesPresented(), afterWork + 1);
}

}  // namespace
}  // namespace quillow::testing
