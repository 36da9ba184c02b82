// One answer of a test, a retest or a review into the review record.
#include "selftest/answer_record.h"

#include "record/review_record.h"
#include "selftest/tester_state.h"

namespace quillow {

// Builds one AnswerEntry from the question on the screen and hands it to the record, or returns at
// once when no record is configured. A retest looks the slot up in the missed list, other modes in
// the test set.
void recordTesterAnswer(Session& session, bool right) {
  ReviewRecord& record = session.record;
  if (!record.configured()) return;
  TesterState& tester = session.tester;
  const VisitState& visit = tester.visit;
  const int slot = visit.question.slot;
  const bool retest = visit.testerMode == TesterMode::MissedMode;
  MissedList& missed = missedListOf(tester, visit.quizDirection);
  const WordPair& pair = retest ? missed.pair(slot) : tester.testSet.pair(slot);
  AnswerEntry answer;
  answer.time = record.now();
  // Must choose its source as the pair above does, since the same slot number means different
  // words in the two.
  answer.card.list = retest ? missed.listOf(slot) : tester.testSet.listOf(slot);
  answer.card.english = pair.english;
  answer.card.russian = pair.russian;
  answer.card.direction = visit.quizDirection == QuizDirection::EnglishToRussian
                              ? CardDirection::EnglishToRussian
                              : CardDirection::RussianToEnglish;
  answer.test = visit.testKind == TestKind::MultipleChoice ? AnswerTest::Choice : AnswerTest::Typed;
  answer.right = right;
  // Reads answer.test, so the test kind has to be set first.
  answer.rating = ratingOf(answer.test, right);
  // The result is ignored here; the record itself counts a lost answer.
  record.recordAnswer(answer);
}

}  // namespace quillow
