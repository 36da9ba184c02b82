// The three notices written over the bottom of an answer screen, and where their keys lead.
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

// Shows the notice that follows a scored answer and turns the key pressed into the next Place.
// scoreAnswer chooses among the three: more to ask in this direction, this direction finished with
// the other still open, or both finished. They write on the bottom rows without clearing the
// screen, so the answer stays in view above. Keys other than Enter and Esc are ignored.
Place nextQuestionPrompt(Session& session) {
  Console& console = session.console;
  console.SetColours(colour::kLightGrey);
  printAt(console, 24, 10, "Press  <Enter>  for more vocabulary or   <Esc>   for the menu.");
  console.SetColours(colour::kWhite);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) return Place{runQuestionCycle};
    if (key.isCharacter(keys::kEsc)) return Place{directionMenu};
  }
}

Place directionCompleteNotice(Session& session) {
  Console& console = session.console;
  VisitState& visit = session.tester.visit;
  const bool englishFirst = visit.quizDirection == QuizDirection::EnglishToRussian;
  // Blanks the row first, since the message starts at column 8 and does not cover it all.
  printAt(console, 23, 2, repeated(' ', 78));
  console.SetColours(colour::kLightGrey);
  printAt(console, 23, 8,
          englishFirst ? "You have completed all the English to Russian translations.    "
                       : "You have completed all the Russian to English translations.    ");
  printAt(console, 24, 8,
          englishFirst ? "Press <Enter> to change to Russian to English translations."
                       : "Press <Enter> to change to English to Russian translations.");
  console.SetColours(colour::kWhite);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) {
      // This goes past the check in directionMenu, which works because scoreAnswer comes here only
      // when the other direction still has something to ask.
      visit.quizDirection = otherDirection(visit.quizDirection);
      return Place{runQuestionCycle};
    }
    if (key.isCharacter(keys::kEsc)) return Place{directionMenu};
  }
}

Place allCombinationsNotice(Session& session) {
  Console& console = session.console;
  // With this set, testMenu words its first entry as testing yourself again.
  session.tester.testedBefore = true;
  printAt(console, 23, 1, repeated(' ', 79));
  console.SetColours(colour::kLightGrey);
  printAt(console, 23, 14, "You have been quizzed on all available combinations.");
  printAt(console, 24, 18, "  Press <Enter> to return to the menu.     ");
  console.SetColours(colour::kWhite);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter) || key.isCharacter(keys::kEsc)) return Place{testMenu};
  }
}

}  // namespace quillow
