// The title screen, the main menu and the file menu, read from a headless run.
#include <gtest/gtest.h>

#include <cstring>

#include "console/version.h"
#include "harness.h"
#include "kit/box_characters.h"

namespace quillow::testing {
namespace {

TEST(StartupMenus, TitleScreenShowsNameAndPrompt) {
  TempFolder folder;
  ProgramRun run(folder);
  // With no keys in the script the run stays on the first screen, which is what the checks below
  // read.
  EXPECT_EQ(run.run(""), ExitStatus::Normal);
  const TextScreen& screen = run.console().textScreen();
  EXPECT_EQ(textAt(screen, 8, 25, static_cast<int>(std::strlen(kProgramTitle))), kProgramTitle);
  EXPECT_EQ(textAt(screen, 18, 28, 23), "Press <Enter> to begin.");
  EXPECT_EQ(screen.cell(17, 12).character, box::kDoubleTeeRight);
  EXPECT_EQ(screen.cell(17, 65).character, box::kDoubleTeeLeft);
  EXPECT_EQ(screen.cell(8, 25).foreground, colour::kWhite);
  EXPECT_EQ(screen.cell(8, 25).background, colour::kBlue);
  EXPECT_EQ(screen.cell(2, 2).background, colour::kCyan);
}

TEST(StartupMenus, EnterLeadsToMainMenuAndTwoToFileMenuAndBack) {
  TempFolder folder;
  ProgramRun run(folder);
  // A script ends on the screen it has reached, so the three runs use scripts of growing length
  // and read one screen apiece. The digits follow the menu's own labels: 2 opens the file menu.
  run.run("{Enter}");
  EXPECT_EQ(textAt(run.console().textScreen(), 12, 30, 23), "<2> do file management?");
  ProgramRun second(folder);
  second.run("{Enter}2");
  EXPECT_EQ(textAt(second.console().textScreen(), 15, 30, 24), "<4> look at a word list?");
  ProgramRun third(folder);
  third.run("{Enter}2{Esc}");
  EXPECT_EQ(textAt(third.console().textScreen(), 10, 30, 18), "<1> test yourself?");
}

TEST(StartupMenus, EscInMainMenuEndsTheProgram) {
  TempFolder folder;
  ProgramRun run(folder);
  // The x after Esc is bait. Esc ends the program from the main menu, so x must still be waiting:
  // one key left proves that nothing read on after the exit.
  EXPECT_EQ(run.run("{Enter}{Esc}x"), ExitStatus::Normal);
  EXPECT_EQ(run.display().keysLeft(), 1u);
}

}  // namespace
}  // namespace quillow::testing
