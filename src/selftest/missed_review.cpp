// Gathering the missed pairs into the two MissedLists, and the retest header.
#include "selftest/missed_review.h"

#include "kit/screen_text.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

namespace {

// Rebuilds the two missed lists from the answer statuses of the test set and words the header of a
// retest. reviewMissed walks the slots once and copies each wrongly answered pair through
// addMissed, so a pair missed both ways lands in both lists. It then moves on to the
// nothing-missed screen, the test kind menu or the direction menu.
void addMissed(MissedList& list, const WordPair& pair, std::int16_t listNumber) {
  // The count is raised first because list positions start at 1.
  ++list.pendingCount;
  list.pair(list.pendingCount) = pair;
  list.listOf(list.pendingCount) = listNumber;
  list.pendingAt(list.pendingCount) = 1;
}

}  // namespace

Place reviewMissed(Session& session) {
  TesterState& tester = session.tester;
  for (MissedList* list : {&tester.missedEnglishToRussian, &tester.missedRussianToEnglish}) {
    // The count is also addMissed's write position, so it must start at 0. A retest leaves the
    // statuses alone, so coming here again brings back pairs already retested.
    list->pendingCount = 0;
    list->pending.fill(0);
  }
  for (int slot = 1; slot <= tester.testSet.wordCount; ++slot) {
    const WordPair& pair = tester.testSet.pair(slot);
    if (statusOf(tester, QuizDirection::EnglishToRussian, slot) == AnswerStatus::AnsweredWrong) {
      addMissed(tester.missedEnglishToRussian, pair, tester.testSet.listOf(slot));
    }
    if (statusOf(tester, QuizDirection::RussianToEnglish, slot) == AnswerStatus::AnsweredWrong) {
      addMissed(tester.missedRussianToEnglish, pair, tester.testSet.listOf(slot));
    }
  }
  if (tester.missedEnglishToRussian.pendingCount == 0 &&
      tester.missedRussianToEnglish.pendingCount == 0) {
    return Place{showNothingMissed};
  }
  // The full size is kept apart because the retest lowers pendingCount while pickQuestion still
  // draws from the whole list.
  tester.visit.missedSizeEnglishToRussian = tester.missedEnglishToRussian.pendingCount;
  tester.visit.missedSizeRussianToEnglish = tester.missedRussianToEnglish.pendingCount;
  // A visit that has not picked a test kind yet picks one first.
  if (tester.visit.testKind == TestKind::None) return Place{testKindMenu};
  return Place{directionMenu};
}

void showRetestHeader(Session& session) {
  Console& console = session.console;
  TesterState& tester = session.tester;
  // scoreAnswer lowers this count before it calls here, so the pair just answered is no longer
  // included.
  const int left = missedListOf(tester, tester.visit.quizDirection).pendingCount;
  console.SetColours(colour::kLightGrey);
  printAt(console, 1, 26, "Retesting missed vocabulary.");
  console.MoveCursor(2, 19);
  if (left == 1) {
    console.PrintText("      There is 1 more word or phrase.    ");
  } else if (left >= 2) {
    console.PrintText("   There are ");
    console.PrintNumber(left);
    console.PrintText(" more words or phrases.");
  } else {
    console.PrintText("   There are no more words or phrases.");
  }
  console.SetColours(colour::kWhite);
}

}  // namespace quillow
