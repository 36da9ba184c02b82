// The title screen, the main menu and the file menu, whole, in one headless run to the end.
#include <gtest/gtest.h>

#include <vector>

#include "console/version.h"
#include "harness.h"
#include "kit/box_characters.h"
#include "kit/screen_text.h"
#include "screen_model.h"

namespace quillow::testing {
namespace {

TextScreen titleScreenModel() {
  TextScreen screen = framedBoxScreen(5, 19, 12, 65);
  putText(screen, 8, 25, kProgramTitle);
  putText(screen, 17, 12,
          repeated(box::kDoubleTeeRight, 1) + repeated(box::kDoubleHorizontal, 52) +
              repeated(box::kDoubleTeeLeft, 1));
  putText(screen, 18, 28, "Press <Enter> to begin.");
  return screen;
}

TextScreen mainMenuModel() {
  TextScreen screen = framedBoxScreen(5, 18, 12, 68);
  putText(screen, 8, 20, "Do you want to");
  putText(screen, 10, 30, "<1> test yourself?");
  putText(screen, 12, 30, "<2> do file management?");
  putText(screen, 14, 30, "<Esc> quit?");
  return screen;
}

TextScreen fileMenuModel() {
  TextScreen screen = framedBoxScreen(5, 20, 12, 68);
  putText(screen, 7, 20, "Do you want to ");
  putText(screen, 9, 30, "<1> make a new word list?");
  putText(screen, 11, 30, "<2> edit an existing word list?");
  putText(screen, 13, 30, "<3> add to an existing word list?");
  putText(screen, 15, 30, "<4> look at a word list?");
  putText(screen, 17, 30, "<Esc> quit?");
  return screen;
}

// The screen as the user saw it when each key was asked for.
struct SeenScreen {
  ScreenMode mode = ScreenMode::TextScreen;
  TextScreen text;
};

TEST(MenuScreens, TitleMainMenuFileMenuAndBackToTheEnd) {
  TempFolder folder;
  ProgramRun run(folder);
  std::vector<SeenScreen> seen;
  run.display().beforeKey = [&](const ScreenView& view) {
    seen.push_back({view.mode, *view.text});
  };
  // Keys that mean nothing on a screen are ignored there: the screen stays as it was.
  const std::string title = "x{F1}{BS} {Enter}";          // 5 keys, Enter goes on
  const std::string mainMenu = "x5{Enter}{F2}{Down}2";    // 6 keys, 2 opens the file menu
  const std::string fileMenu = "x5{Enter}{F1}{BS}{Esc}";  // 6 keys, Esc back to the main menu
  const std::string back = "{Esc}";                       // ends the program
  const ExitStatus status = run.run(title + mainMenu + fileMenu + back + "z");
  EXPECT_EQ(status, ExitStatus::Normal);
  EXPECT_EQ(run.display().keysLeft(), 1u) << "the main menu's Esc ends the program";
  ASSERT_EQ(seen.size(), 18u);

  struct Stretch {
    const char* name;
    std::size_t first, last;
    TextScreen model;
    bool cursorHidden;
  };
  const std::vector<Stretch> stretches = {
      {"title screen", 0, 4, titleScreenModel(), false},
      {"main menu", 5, 10, mainMenuModel(), true},
      {"file menu", 11, 16, fileMenuModel(), true},
      {"main menu again", 17, 17, mainMenuModel(), true},
  };
  for (const Stretch& s : stretches) {
    for (std::size_t i = s.first; i <= s.last; ++i) {
      EXPECT_EQ(seen[i].mode, ScreenMode::TextScreen) << s.name;
      EXPECT_EQ(screenDifferences(seen[i].text, s.model), "") << s.name << ", key " << i;
      if (s.cursorHidden) {
        EXPECT_FALSE(seen[i].text.cursorVisible) << s.name << ", key " << i;
      }
    }
  }
  // Esc in the main menu clears the screen (in the colours the box left: white on blue) before
  // the program ends.
  TextScreen cleared;
  cleared.clear(15, 1);
  EXPECT_EQ(screenDifferences(run.console().textScreen(), cleared), "");
}

TEST(MenuScreens, EscOnTheTitleScreenEndsTheProgramWithAClearScreen) {
  TempFolder folder;
  ProgramRun run(folder);
  EXPECT_EQ(run.run("{Enter}"), ExitStatus::Normal);  // reaches the main menu, keys run out
  ProgramRun quit(folder);
  EXPECT_EQ(quit.run("{Esc}z"), ExitStatus::Normal);
  EXPECT_EQ(quit.display().keysLeft(), 1u);
  EXPECT_EQ(screenDifferences(quit.console().textScreen(), clearedScreen()), "");
}

TEST(MenuScreens, TheMenusCloseOpenFilesOnEntry) {
  TempFolder folder;
  ProgramRun run(folder);
  Console& console = run.console();
  // At every key wait: note whether channel 1 is still open, then open it for the next screen.
  std::vector<bool> openWhenAsked;
  run.display().beforeKey = [&](const ScreenView&) {
    openWhenAsked.push_back(console.files().IsOpen(1));
    if (!console.files().IsOpen(1)) console.OpenFile("left.dat", FileMode::Append, 1);
  };
  run.run("{Enter}2{Esc}");  // title, main menu, file menu, main menu (keys run out)
  EXPECT_EQ(openWhenAsked, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(console.files().IsOpen(1));  // and the end of the run closes it too
}

}  // namespace
}  // namespace quillow::testing
