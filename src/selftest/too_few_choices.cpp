// The message shown instead of a multiple-choice test that has no four different answers.
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"

namespace quillow {

// Puts up a notice in place of a multiple-choice test and waits until it is dismissed. It sets the
// text screen, the colours and a cleared page itself, so nothing depends on the screen that was up
// before. Esc and Enter both lead to directionMenu, where the other direction can be picked; other
// keys are ignored.
Place tooFewChoicesScreen(Session& session) {
  Console& console = session.console;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 8, 15, 10, 70);
  console.MoveCursor(std::nullopt, std::nullopt, false);
  printAt(console, 10, 14, "A multiple choice test needs four different answers");
  printAt(console, 11, 14, "in the language you answer in, and these words have");
  printAt(console, 12, 14, "fewer. Type in the answers or translate the other way.");
  console.SetColours(colour::kBlack, colour::kCyan);
  printAt(console, 24, 22, "Press  <Esc>  to return to the menu.");
  console.SetColours(colour::kWhite, colour::kCyan);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc) || key.isCharacter(keys::kEnter)) return Place{directionMenu};
  }
}

}  // namespace quillow
