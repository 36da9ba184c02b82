// The tester's own error screens: file not found (or not a plain file), two files for one list
// and disk not ready.
#include "console/errors.h"
#include "kit/error_trap.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"

namespace quillow {

Place testerErrorTrap(Session& session, int number) {
  // A list name that is not a plain file (a pipe, a folder) is no list: it is missing.
  if (number == error::kNotPlainFile) number = error::kFileNotFound;
  if (number != error::kFileNotFound && number != error::kDiskNotReady &&
      number != error::kTwoFilesForOneName) {
    throw UnhandledError(number);
  }
  Console& console = session.console;
  console.CloseAll();
  if (console.screenMode() != ScreenMode::TextScreen) console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 6, 18, 12, 68);
  console.MoveCursor(std::nullopt, std::nullopt, false);
  if (number == error::kFileNotFound) {
    printAt(console, 10, 21, "You are trying to load a file that is");
    printAt(console, 11, 25, "not in the current directory.");
    printAt(console, 15, 26, "Press  <Esc>  to continue.");
  } else if (number == error::kTwoFilesForOneName) {
    printAt(console, 10, 20, "Two files in the folder stand for that list,");
    printAt(console, 11, 21, "their names differ only in letter case.");
    printAt(console, 15, 26, "Press  <Esc>  to continue.");
  } else {
    printAt(console, 9, 26, "The disk drive door is open");
    printAt(console, 10, 39, "or");
    printAt(console, 11, 25, "there is no disk in the drive.");
    printAt(console, 16, 26, "Press  <Esc>  to continue.");
  }
  for (;;) {
    if (console.waitKey().isCharacter(keys::kEsc)) return Place{testMenu};
  }
}

}  // namespace quillow
