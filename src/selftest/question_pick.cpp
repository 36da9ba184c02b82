// The pick of a question, the BusyBox and the ChoiceSet.
#include "selftest/question_pick.h"

#include <set>
#include <string>

#include "kit/screen_text.h"
#include "selftest/answer_frames.h"
#include "selftest/tester_state.h"

namespace quillow {

namespace {

// Picks the next question by chance and builds the choices of a multiple-choice question.
// pickQuestion draws slots until one is open, copies the prompt and the correct answer from the
// test set or the missed list, and hands over to buildChoiceSet. hasFourDifferentAnswers looks at
// the same source as buildChoiceSet, so the check covers the pairs that the wrong choices come
// from. Both drawing loops depend on the caller: without an open slot, or without enough different
// answers, they would not end.
void showBusyBox(Console& console) {
  console.SetColours(colour::kLightGrey);
  printAt(console, 6, 60, "working...");
  drawTagBox(console, 6, 58, 11);
  console.SetColours(colour::kWhite);
}

bool allDifferent(const std::array<std::string, 4>& choices) {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    for (std::size_t j = i + 1; j < choices.size(); ++j) {
      if (choices[i] == choices[j]) return false;
    }
  }
  return true;
}

// The pairs the wrong choices come from: the test set, or a review's pool when it is short.
const TestSet& choiceSource(const TesterState& tester) {
  // startNewTest sets the pool's count to 0, so an ordinary test uses its own set here.
  const bool short_ = tester.testSet.wordCount < kMinTestWords && tester.choicePool.wordCount > 0;
  return short_ ? tester.choicePool : tester.testSet;
}

void buildChoiceSet(TesterState& tester, Question& question, QuizDirection direction) {
  const TestSet& source = choiceSource(tester);
  do {
    // With rightPosition 3 the correct answer goes to index 2, and the loop fills indexes 0, 1 and
    // 3.
    question.choices[static_cast<std::size_t>(question.rightPosition - 1)] = question.correctAnswer;
    for (int i = 1; i <= 4; ++i) {
      if (i == question.rightPosition) continue;
      // The draw can hit the asked pair itself or one with the same answer; allDifferent then
      // fails and all three wrong choices are drawn again.
      const int drawn = tester.random.wholeNumber(source.wordCount);
      question.choices[static_cast<std::size_t>(i - 1)] =
          answerExpression(source.pair(drawn), direction);
    }
  } while (!allDifferent(question.choices));
}

}  // namespace

bool hasFourDifferentAnswers(const TesterState& tester, QuizDirection direction) {
  std::set<std::string> different;
  const TestSet& source = choiceSource(tester);
  for (int slot = 1; slot <= source.wordCount; ++slot) {
    // Expressions are counted, not pairs: two pairs with the same answer count once.
    different.insert(answerExpression(source.pair(slot), direction));
  }
  return different.size() >= 4;
}

void pickQuestion(Session& session) {
  TesterState& tester = session.tester;
  VisitState& visit = tester.visit;
  Question& question = visit.question;
  const QuizDirection direction = visit.quizDirection;
  const bool retest = visit.testerMode == TesterMode::MissedMode;
  const bool multipleChoice = visit.testKind == TestKind::MultipleChoice;
  // A retest draws over the full size of the list, because pending pairs can stand at any position
  // after others have been answered.
  const int count = retest ? missedSizeOf(visit, direction) : tester.testSet.wordCount;
  for (;;) {
    question.slot = tester.random.wholeNumber(count);
    if (multipleChoice) question.rightPosition = tester.random.wholeNumber(4);
    showBusyBox(session.console);
    // In a test only NotAsked is open, so slots marked NotDue by a review are passed over like
    // answered ones.
    const bool open = retest ? missedListOf(tester, direction).pendingAt(question.slot) == 1
                             : statusOf(tester, direction, question.slot) == AnswerStatus::NotAsked;
    if (open) break;
  }
  const WordPair& pair = retest ? missedListOf(tester, direction).pair(question.slot)
                                : tester.testSet.pair(question.slot);
  question.prompt = shownExpression(pair, direction);
  question.correctAnswer = answerExpression(pair, direction);
  if (multipleChoice) buildChoiceSet(tester, question, direction);
}

}  // namespace quillow
