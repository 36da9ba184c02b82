// The DirectionMenu, which refuses a direction with nothing left to ask.
#include "kit/framed_box.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

namespace {

// Offers the two translation directions, a change of test kind and a return to the test menu, and
// hands control on by returning the next Place. directionOpen decides by the tester mode: a test
// looks at its remaining count, a retest at its pending count, and the other modes refuse both
// directions. An accepted choice goes into visit.quizDirection, which runQuestionCycle reads.
bool directionOpen(TesterState& tester, QuizDirection direction) {
  switch (tester.visit.testerMode) {
    case TesterMode::TestMode:
      return remainingOf(tester, direction) != 0;
    case TesterMode::MissedMode:
      return missedListOf(tester, direction).pendingCount != 0;
    case TesterMode::None:
    case TesterMode::ResultsMode:
      break;
  }
  return false;
}

}  // namespace

Place directionMenu(Session& session) {
  Console& console = session.console;
  TesterState& tester = session.tester;
  console.SetScreenMode(ScreenMode::TextScreen);
  drawMenuScreen(console, 6, 18, 12, 65,
                 {{8, 15, "Do you want to"},
                  {10, 25, "<1> translate from Russian to English?"},
                  {12, 25, "<2> translate from English to Russian?"},
                  {14, 25, "<3> change the type of test?"},
                  {16, 25, "<Esc> return to the main menu?"}});
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) return Place{testMenu};
    if (key.isCharacter('3')) return Place{testKindMenu};
    if (key.isCharacter('1') || key.isCharacter('2')) {
      const QuizDirection direction =
          key.isCharacter('1') ? QuizDirection::RussianToEnglish : QuizDirection::EnglishToRussian;
      // A key for a used-up direction is dropped and the loop waits on. This matters because
      // pickQuestion draws until it finds an open slot and would not end without one.
      if (!directionOpen(tester, direction)) continue;
      tester.visit.quizDirection = direction;
      return Place{runQuestionCycle};
    }
  }
}

}  // namespace quillow
