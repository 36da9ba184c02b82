// What the self-test keeps for the whole run and for one visit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "selftest/random_reals.h"
#include "wordlists/word_pair.h"

namespace quillow {

inline constexpr int kMaxTestWords = 200;
inline constexpr int kMinTestWords = 4;

// NotDue: a review leaves the pair out in this direction, where its card is not due.
enum class AnswerStatus : std::int16_t {
  NotAsked = 0,
  AnsweredRight = 1,
  AnsweredWrong = -1,
  NotDue = 2
};
enum class TesterMode { None, TestMode, ResultsMode, MissedMode };
enum class TestKind { None, MultipleChoice, TypedAnswers };
// In RussianToEnglish the Russian expression is shown and the English one is the answer.
enum class QuizDirection { None, RussianToEnglish, EnglishToRussian };

// The pairs of a test, slots 1-200, in the order they were read, with the list of each.
struct TestSet {
  std::array<WordPair, kMaxTestWords> pairs{};
  std::array<std::int16_t, kMaxTestWords> lists{};
  int wordCount = 0;

  WordPair& pair(int slot) { return pairs[static_cast<std::size_t>(slot - 1)]; }
  const WordPair& pair(int slot) const { return pairs[static_cast<std::size_t>(slot - 1)]; }
  std::int16_t& listOf(int slot) { return lists[static_cast<std::size_t>(slot - 1)]; }
};

// The missed pairs of one direction, slots 1-200, for the retest.
struct MissedList {
  std::array<WordPair, kMaxTestWords> pairs{};
  std::array<std::int16_t, kMaxTestWords> lists{};    // the list of each pair
  std::array<std::int16_t, kMaxTestWords> pending{};  // 1 while the pair still has to be retested
  int pendingCount = 0;

  WordPair& pair(int slot) { return pairs[static_cast<std::size_t>(slot - 1)]; }
  std::int16_t& pendingAt(int slot) { return pending[static_cast<std::size_t>(slot - 1)]; }
  std::int16_t& listOf(int slot) { return lists[static_cast<std::size_t>(slot - 1)]; }
};

// The cards due for a review, as the program chose them before the display opened: the pairs
// (at most 200, oldest due first), the directions each is due in, and, for a review of fewer
// than four pairs, the pairs of their lists to draw multiple-choice answers from.
struct ReviewSet {
  TestSet pairs;
  std::array<bool, kMaxTestWords> dueEnglishToRussian{};
  std::array<bool, kMaxTestWords> dueRussianToEnglish{};
  TestSet choices;
};

// The question being asked, kept from its screen to its answer screen.
struct Question {
  int slot = 0;
  std::string prompt;
  std::string correctAnswer;
  std::string answer;
  std::array<std::string, 4> choices{};
  int rightPosition = 0;  // 1-4
};

// Reset on every entry into the tester.
struct VisitState {
  TesterMode testerMode = TesterMode::None;
  TestKind testKind = TestKind::None;
  QuizDirection quizDirection = QuizDirection::None;
  int answeredCount = 0;
  int correctCount = 0;
  int scorePercent = 0;
  int missedSizeEnglishToRussian = 0;
  int missedSizeRussianToEnglish = 0;
  int firstList = 0;  // the range the chooser accepted
  int lastList = 0;
  Question question;
};

// Lives as long as the program.
struct TesterState {
  TestSet testSet;
  std::array<AnswerStatus, kMaxTestWords> statusEnglishToRussian{};
  std::array<AnswerStatus, kMaxTestWords> statusRussianToEnglish{};
  int remainingEnglishToRussian = 0;
  int remainingRussianToEnglish = 0;
  MissedList missedEnglishToRussian;
  MissedList missedRussianToEnglish;
  bool testedBefore = false;
  bool loadCancelled = false;
  VisitState visit;
  RandomReals random;
  ReviewSet review;
  // Where a test of fewer than four pairs draws its multiple-choice answers; empty but in a
  // review.
  TestSet choicePool;
};

// The parts of the state that belong to one direction.
inline AnswerStatus& statusOf(TesterState& t, QuizDirection d, int slot) {
  auto& statuses =
      d == QuizDirection::EnglishToRussian ? t.statusEnglishToRussian : t.statusRussianToEnglish;
  return statuses[static_cast<std::size_t>(slot - 1)];
}
inline int& remainingOf(TesterState& t, QuizDirection d) {
  return d == QuizDirection::EnglishToRussian ? t.remainingEnglishToRussian
                                              : t.remainingRussianToEnglish;
}
inline MissedList& missedListOf(TesterState& t, QuizDirection d) {
  return d == QuizDirection::EnglishToRussian ? t.missedEnglishToRussian : t.missedRussianToEnglish;
}
inline int& missedSizeOf(VisitState& v, QuizDirection d) {
  return d == QuizDirection::EnglishToRussian ? v.missedSizeEnglishToRussian
                                              : v.missedSizeRussianToEnglish;
}
inline QuizDirection otherDirection(QuizDirection d) {
  return d == QuizDirection::EnglishToRussian ? QuizDirection::RussianToEnglish
                                              : QuizDirection::EnglishToRussian;
}
// The expression shown, and the one that answers it.
inline const std::string& shownExpression(const WordPair& p, QuizDirection d) {
  return d == QuizDirection::RussianToEnglish ? p.russian : p.english;
}
inline const std::string& answerExpression(const WordPair& p, QuizDirection d) {
  return d == QuizDirection::RussianToEnglish ? p.english : p.russian;
}
inline bool answerIsRussian(QuizDirection d) { return d == QuizDirection::EnglishToRussian; }

}  // namespace quillow
