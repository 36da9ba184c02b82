// The TestMenu: the tester's own menu, and the start of a new test.
#include "kit/framed_box.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

namespace {

// Empties the test set, both missed lists and the answers of the last test.
void startNewTest(Session& session) {
  TesterState& tester = session.tester;
  session.console.CloseAll();
  // The percentage is reset with the counts, as it is otherwise recomputed only when an answer is
  // scored.
  tester.visit.answeredCount = 0;
  tester.visit.correctCount = 0;
  tester.visit.scorePercent = 0;
  // Only the pairs are emptied here; testSetChooser, which opens next, sets the count to 0.
  tester.testSet.pairs.fill(WordPair{});
  tester.missedEnglishToRussian = MissedList{};
  tester.missedRussianToEnglish = MissedList{};
  // pickQuestion asks only slots marked NotAsked, so statuses left from the last test or review
  // would close slots of the new one.
  tester.statusEnglishToRussian.fill(AnswerStatus::NotAsked);
  tester.statusRussianToEnglish.fill(AnswerStatus::NotAsked);
  // Puts a review's pool out of use, so that wrong choices come from the test set again.
  tester.choicePool.wordCount = 0;
}

}  // namespace

// Each numbered entry sets testerMode before leaving, because directionMenu, pickQuestion and
// scoreAnswer branch on it to tell a test from a retest.
Place testMenu(Session& session) {
  Console& console = session.console;
  TesterState& tester = session.tester;
  console.SetScreenMode(ScreenMode::TextScreen);
  drawMenuScreen(console, 6, 18, 12, 68,
                 {{8, 19, "Do you want to"},
                  {10, 29, tester.testedBefore ? "<1> test yourself again?" : "<1> test yourself?"},
                  {12, 29, "<2> look at your test results?"},
                  {14, 29, "<3> go over missed vocabulary?"},
                  {16, 29, "<Esc> quit?"}});
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) return session.routes.mainMenu;
    if (key.isCharacter('1')) {
      tester.visit.testerMode = TesterMode::TestMode;
      // This runs before any list is chosen, so the last results and missed lists are gone even if
      // the chooser is then cancelled.
      startNewTest(session);
      return Place{testSetChooser};
    }
    if (key.isCharacter('2')) {
      tester.visit.testerMode = TesterMode::ResultsMode;
      return Place{showResults};
    }
    if (key.isCharacter('3')) {
      tester.visit.testerMode = TesterMode::MissedMode;
      return Place{reviewMissed};
    }
  }
}

}  // namespace quillow
