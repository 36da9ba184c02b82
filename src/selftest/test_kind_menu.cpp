// The TestKindMenu: multiple choice or typed answers.
#include "kit/framed_box.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

// Stores the chosen kind of test in the visit, where the question cycle reads it, and goes on to
// the direction menu. A freshly loaded set and a review both pass through here.
Place testKindMenu(Session& session) {
  Console& console = session.console;
  drawMenuScreen(console, 6, 17, 12, 65,
                 {{8, 15, "Do you want "},
                  {10, 25, "<1>  a multiple choice test?"},
                  {12, 25, "<2>  to type in the answers?"},
                  {14, 25, "<Esc>  to return to the main menu?   "}});
  // Keys not offered are ignored, and Esc leaves the kind as it was.
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) return Place{testMenu};
    if (key.isCharacter('1') || key.isCharacter('2')) {
      session.tester.visit.testKind =
          key.isCharacter('1') ? TestKind::MultipleChoice : TestKind::TypedAnswers;
      return Place{directionMenu};
    }
  }
}

}  // namespace quillow
