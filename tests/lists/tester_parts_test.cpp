// The tester's pieces on their own: the percentage, the generator, the summary wordings and
// the pick with its BusyBox.
#include <gtest/gtest.h>

#include <set>

#include "app/program_state.h"
#include "console_fixture.h"
#include "kit/box_characters.h"
#include "selftest/question_pick.h"
#include "selftest/results.h"
#include "selftest/scoring.h"
#include "session_fixture.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

TEST(Scoring, PercentIsRoundedHalfToEven) {
  struct Case {
    int correct, answered, percent;
  } cases[] = {{1, 8, 12},      {3, 8, 38}, {5, 8, 62}, {2, 3, 67},
               {199, 200, 100}, {4, 5, 80}, {0, 1, 0},  {1, 1, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(scorePercentOf(c.correct, c.answered), c.percent) << c.correct << "/" << c.answered;
  VisitState visit;
  // recordAnswer updates both counts and the percentage together: 2 of 3 is 66.7, rounded to 67.
  for (bool right : {true, false, true}) recordAnswer(visit, right);
  EXPECT_EQ(visit.answeredCount, 3);
  EXPECT_EQ(visit.correctCount, 2);
  EXPECT_EQ(visit.scorePercent, 67);
}

TEST(RandomNumbers, WholeNumbersCoverOneToNAndTheSameSeedRepeats) {
  RandomReals random;
  random.seed(17);
  std::set<int> seen;
  // 2000 passes are plenty for the seven possible values to turn up, so seen also proves that both
  // ends, 1 and 7, can be reached.
  for (int i = 0; i < 2000; ++i) {
    const double real = random.next();
    ASSERT_GE(real, 0.0);
    ASSERT_LT(real, 1.0);
    const int whole = random.wholeNumber(7);
    ASSERT_GE(whole, 1);
    ASSERT_LE(whole, 7);
    seen.insert(whole);
  }
  EXPECT_EQ(seen.size(), 7u);
  // Two separate generators, so equal sequences can come from nothing but the equal seed.
  RandomReals a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.wholeNumber(200), b.wholeNumber(200));
}

// A console and program state to call the tester's pieces directly.
struct Bench : SessionFixture {
  Bench() : SessionFixture(0) {}
};

TEST(ResultsSummary, WordingsForOneAndForOtherCounts) {
  struct Case {
    int answered, correct, percent;
    std::string line;
  } cases[] = {
      {5, 4, 80, "You answered 5 questions.  You got 4 correct.  You scored  80 %."},
      {1, 1, 100, "You answered 1 question. 1 was answered correctly.  You scored  100 %."},
      {1, 0, 0, "You answered 1 question. 0 was answered correctly.  You scored  0 %."},
      {200, 199, 100, "You answered 200 questions.  You got 199 correct.  You scored  100 %."},
  };
  // A new bench for each case, so that no text or count is left over from the one before.
  for (const Case& c : cases) {
    Bench bench;
    bench.console.SetScreenMode(ScreenMode::GraphicsScreen);
    bench.console.SetColours(colour::kWhite, colour::kBlue);
    TesterState& tester = bench.state.tester;
    // Without loaded words the summary draws nothing, as the empty bench below shows, so the count
    // must be set first.
    tester.testSet.wordCount = 4;
    tester.visit.answeredCount = c.answered;
    tester.visit.correctCount = c.correct;
    tester.visit.scorePercent = c.percent;
    showResultsSummary(bench.session);
    // Reads one cell more than the sentence to see that it ends there.
    EXPECT_EQ(
        graphicsTextAt(bench.console.graphicsScreen(), 2, 8, static_cast<int>(c.line.size()) + 1),
        c.line + " ");
    EXPECT_EQ(graphicsCellAt(bench.console.graphicsScreen(), 2, 8).foreground, colour::kWhite);
  }
  Bench empty;
  empty.console.SetScreenMode(ScreenMode::GraphicsScreen);
  // Text printed before the call shows whether the screen was cleared.
  empty.console.PrintText("kept");
  showResultsSummary(empty.session);
  EXPECT_EQ(graphicsTextAt(empty.console.graphicsScreen(), 1, 1, 4), "kept")
      << "nothing loaded: nothing drawn";
}

TEST(QuestionPick, BusyBoxAndOnlyUnaskedSlots) {
  for (int seed = 0; seed < 20; ++seed) {
    Bench bench;
    TesterState& tester = bench.state.tester;
    tester.random.seed(seed);
    // Slots are numbered from 1, and the matching names e3 and r3 make a mix-up of slots or
    // languages visible.
    for (int i = 1; i <= 4; ++i)
      tester.testSet.pair(i) = {"e" + std::to_string(i), "r" + std::to_string(i)};
    tester.testSet.wordCount = 4;
    tester.visit.testerMode = TesterMode::TestMode;
    tester.visit.testKind = TestKind::MultipleChoice;
    tester.visit.quizDirection = QuizDirection::EnglishToRussian;
    // Three slots are marked as asked, which leaves slot 3 as the one possible pick whatever the
    // seed. The other pairs may still supply wrong choices.
    for (int i : {1, 2, 4})
      statusOf(tester, QuizDirection::EnglishToRussian, i) = AnswerStatus::AnsweredWrong;
    bench.console.SetColours(colour::kWhite, colour::kBlue);
    bench.console.ClearScreen();
    pickQuestion(bench.session);
    const Question& q = tester.visit.question;
    EXPECT_EQ(q.slot, 3);
    EXPECT_EQ(q.prompt, "e3");
    EXPECT_EQ(q.correctAnswer, "r3");
    // rightPosition counts from 1 and the array from 0, so position 3 is element 2.
    EXPECT_EQ(q.choices[static_cast<std::size_t>(q.rightPosition - 1)], "r3");
    const std::set<std::string> offered(q.choices.begin(), q.choices.end());
    EXPECT_EQ(offered.size(), 4u);
    const TextScreen& screen = bench.console.textScreen();
    EXPECT_EQ(textAt(screen, 6, 60, 10), "working...");
    EXPECT_EQ(screen.cell(6, 60).foreground, colour::kLightGrey);
    EXPECT_EQ(screen.cell(5, 58).character, box::kSingleTopLeft);
    EXPECT_EQ(screen.cell(7, 70).character, box::kSingleBottomRight);
    EXPECT_EQ(screen.cell(6, 58).character, box::kSingleVertical);
    EXPECT_EQ(screen.cell(6, 70).character, box::kSingleVertical);
    // The box is drawn in light grey, and the caller's colour has to be back afterwards.
    EXPECT_EQ(bench.console.foreground(), colour::kWhite);
  }
}

}  // namespace
}  // namespace quillow::testing
