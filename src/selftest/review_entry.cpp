// Entering a review: the due cards chosen at start become the test set, each direction asking
// only the cards due in it.
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

Place runReview(Session& session) {
  TesterState& tester = session.tester;
  const ReviewSet& review = tester.review;
  Place entry = runTester(session);
  if (review.pairs.wordCount == 0) return entry;
  tester.visit.testerMode = TesterMode::TestMode;
  tester.testedBefore = true;
  tester.testSet = review.pairs;
  tester.choicePool = review.choices;
  tester.remainingEnglishToRussian = 0;
  tester.remainingRussianToEnglish = 0;
  for (int slot = 1; slot <= review.pairs.wordCount; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    const bool dueThere = review.dueEnglishToRussian[index];
    const bool dueBack = review.dueRussianToEnglish[index];
    statusOf(tester, QuizDirection::EnglishToRussian, slot) =
        dueThere ? AnswerStatus::NotAsked : AnswerStatus::NotDue;
    statusOf(tester, QuizDirection::RussianToEnglish, slot) =
        dueBack ? AnswerStatus::NotAsked : AnswerStatus::NotDue;
    tester.remainingEnglishToRussian += dueThere ? 1 : 0;
    tester.remainingRussianToEnglish += dueBack ? 1 : 0;
  }
  return Place{testKindMenu};
}

}  // namespace quillow
