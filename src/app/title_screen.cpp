// The title screen and the loading of the Russian letters.
#include "app/blank_file.h"
#include "app/menus.h"
#include "console/errors.h"
#include "console/version.h"
#include "cyrillic/glyph_table.h"
#include "cyrillic/letter_state.h"
#include "kit/box_characters.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

// Enter leads from the title to loadLetters, which fills the session's glyphs and then picks the
// next place: the problem screen, a waiting review or the main menu. Esc on the title ends the
// program before any letters are loaded.
Place titleScreen(Session& session) {
  Console& console = session.console;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 5, 19, 12, 65);
  printAt(console, 8, 25, kProgramTitle);
  // The rule is 52 characters plus a tee at each end, 54 in all, so from column 12 it ends at
  // column 65 and its tees fall on the box's two sides.
  printAt(console, 17, 12,
          frameRow(box::kDoubleTeeRight, box::kDoubleHorizontal, 52, box::kDoubleTeeLeft));
  printAt(console, 18, 28, "Press <Enter> to begin.");
  console.SetColours(colour::kWhite, colour::kCyan);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) return Place{loadLetters};
    if (key.isCharacter(keys::kEsc)) {
      console.ClearScreen();
      console.CloseAll();
      return kEndProgram;
    }
  }
}

Place loadLetters(Session& session) {
  Console& console = session.console;
  console.ClearScreen();
  drawFramedBox(console, 8, 12, 8, 72);
  printAt(console, 10, 15, "I'm loading the Russian letters. Please be patient.");
  console.SetColours(colour::kWhite, colour::kCyan);
  const BlankFileSearch found =
      loadLetterPictures(console, session.letters.blankFileFolders, session.letters.glyphs);
  // Tested before the review, so a failed load shows its problem even when due cards are waiting;
  // an empty problem text means the letters were loaded.
  if (!found.problem.empty()) return showBlankFileProblem(session, found);
  // A review started from the command line goes straight to its test.
  if (session.tester.review.pairs.wordCount > 0) return Place{runReview};
  return Place{mainMenu};
}

}  // namespace quillow
