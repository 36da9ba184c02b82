// The question cycle's second half: scoring, the answer screen and what comes next.
#include "cyrillic/stress_marks.h"
#include "kit/session.h"
#include "selftest/answer_record.h"
#include "selftest/answer_screens.h"
#include "selftest/missed_review.h"
#include "selftest/scoring.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

namespace {

// What is left to ask in a direction: the remaining count of a test, the pending count of a
// retest.
int leftToAsk(TesterState& tester, QuizDirection direction) {
  if (tester.visit.testerMode == TesterMode::MissedMode)
    return missedListOf(tester, direction).pendingCount;
  return remainingOf(tester, direction);
}

}  // namespace

Place scoreAnswer(Session& session) {
  TesterState& tester = session.tester;
  VisitState& visit = tester.visit;
  const Question& question = visit.question;
  const QuizDirection direction = visit.quizDirection;
  // A typed Russian answer is compared without the stress marks, which the list may hold to
  // be spoken and which no one types in an answer.
  const bool typedRussian = visit.testKind == TestKind::TypedAnswers && answerIsRussian(direction);
  const bool right = typedRussian ? withoutStressMarks(question.answer) ==
                                        withoutStressMarks(question.correctAnswer)
                                  : question.answer == question.correctAnswer;
  const bool retest = visit.testerMode == TesterMode::MissedMode;
  if (retest) {
    MissedList& list = missedListOf(tester, direction);
    list.pendingAt(question.slot) = 0;
    --list.pendingCount;
  }
  // The answer is in the record before its answer screen appears.
  recordTesterAnswer(session, right);
  if (right) {
    showRightAnswer(session, question, direction);
  } else {
    showWrongAnswer(session, question, direction);
  }
  if (retest) {
    showRetestHeader(session);
  } else {
    recordAnswer(visit, right);
    statusOf(tester, direction, question.slot) =
        right ? AnswerStatus::AnsweredRight : AnswerStatus::AnsweredWrong;
    --remainingOf(tester, direction);
  }
  const int here = leftToAsk(tester, direction);
  const int there = leftToAsk(tester, otherDirection(direction));
  if (here == 0 && there == 0) return Place{allCombinationsNotice};
  if (here == 0) return Place{directionCompleteNotice};
  return Place{nextQuestionPrompt};
}

}  // namespace quillow
