// The results: the summary line and the missed listing, or the screen that says nothing was
// missed.
#include "selftest/results.h"

#include "kit/screen_text.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

// Reports how a test went and decides between the missed listing and the screen for no mistakes.
// showResults compares the remaining counts with the size of the set, draws the summary, and then
// compares the correct answers with all answers. The summary sets its own cursor position and
// clears the screen because listMissed calls it again for each further page. showNothingMissed
// also serves reviewMissed when both lists are empty.
void showResultsSummary(Session& session) {
  Console& console = session.console;
  const TesterState& tester = session.tester;
  const VisitState& visit = tester.visit;
  if (tester.testSet.wordCount == 0) return;
  console.ClearScreen();
  console.MoveCursor(2, 8);
  // A single answer has its own wording, in which correctCount is 0 or 1; zero answers take the
  // plural.
  if (visit.answeredCount != 1) {
    console.PrintText("You answered");
    console.PrintNumber(visit.answeredCount);
    console.PrintText("questions.");
    console.PrintText("  You got");
    console.PrintNumber(visit.correctCount);
    console.PrintText("correct. ");
  } else {
    console.PrintText("You answered 1 question.");
    console.PrintNumber(visit.correctCount);
    console.PrintText("was answered correctly. ");
  }
  console.PrintText(" You scored ");
  console.PrintNumber(visit.scorePercent);
  console.PrintText("%.", true);
}

Place showResults(Session& session) {
  Console& console = session.console;
  const TesterState& tester = session.tester;
  const int words = tester.testSet.wordCount;
  // Both counts still being full means that nothing has been scored in either direction.
  if (words == tester.remainingEnglishToRussian && words == tester.remainingRussianToEnglish) {
    return Place{showNothingMissed};
  }
  // listMissed draws its panel without choosing a graphics mode itself, so the mode must be set
  // before going there.
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.SetColours(colour::kWhite, colour::kBlue);
  console.ClearScreen();
  showResultsSummary(session);
  const VisitState& visit = tester.visit;
  // The first condition keeps 0 correct out of 0 answered from passing as a faultless test.
  if (visit.answeredCount > 0 && visit.correctCount == visit.answeredCount)
    return Place{showNothingMissed};
  return Place{listMissed};
}

Place showNothingMissed(Session& session) {
  Console& console = session.console;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kBlack, colour::kCyan);
  console.ClearScreen();
  printAt(console, 10, 25, "You have made no mistakes.");
  printAt(console, 15, 37, "yet...");
  printAt(console, 24, 22, "Press <Enter> to return to the menu.");
  console.SetColours(colour::kWhite, colour::kCyan);
  console.MoveCursor(std::nullopt, std::nullopt, false);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter) || key.isCharacter(keys::kEsc)) return Place{testMenu};
  }
}

}  // namespace quillow
