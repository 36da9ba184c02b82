// The card scheduler replays review logs made by the reference scheduler, answer by answer,
// and gives the published check's due times, stabilities and difficulties.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "record/review_record.h"
#include "schedule/fsrs.h"
#include "schedule/schedule_names.h"

namespace quillow {
namespace {

// One row of the fixture: an answer and the schedule the reference gave after it.
struct LoggedAnswer {
  int card = 0;
  int line = 0;
  std::int64_t time = 0;
  Rating rating = Rating::Again;
  std::int64_t due = 0;
  double stability = 0.0;
  double difficulty = 0.0;
  CardPhase phase = CardPhase::New;
  int step = 0;
  int reps = 0;
  int lapses = 0;
  bool hasRecall = false;
  double recall = 0.0;
  // The kind of test and the answer that gave the rating; "-" for a chosen rating.
  std::string test;
  std::string given;
};

// Matches against the program's own names, so the fixture must spell them the same way. An unknown
// name fails the test but still returns a value, so reading goes on.
Rating ratingNamed(const std::string& name) {
  for (const Rating rating : {Rating::Again, Rating::Hard, Rating::Good}) {
    if (name == ratingName(rating)) return rating;
  }
  ADD_FAILURE() << "no rating " << name;
  return Rating::Again;
}

// New is not in the list, so a row that names it fails.
CardPhase phaseNamed(const std::string& name) {
  for (const CardPhase phase : {CardPhase::Learning, CardPhase::Review, CardPhase::Relearning}) {
    if (name == phaseName(phase)) return phase;
  }
  ADD_FAILURE() << "no phase after an answer " << name;
  return CardPhase::New;
}

std::vector<LoggedAnswer> readReviewLog() {
  std::ifstream file(std::string(QUILLOW_SOURCE_DIR) + "/tests/fixtures/fsrs_reviews.tsv");
  EXPECT_TRUE(file.is_open());
  std::vector<LoggedAnswer> answers;
  std::string text;
  int line = 0;
  bool header = true;
  while (std::getline(file, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::istringstream fields(text);
    LoggedAnswer answer;
    std::string rating, phase, recall;
    answer.line = line;
    fields >> answer.card >> answer.time >> rating >> answer.due >> answer.stability >>
        answer.difficulty >> phase >> answer.step >> answer.reps >> answer.lapses >> recall >>
        answer.test >> answer.given;
    EXPECT_FALSE(fields.fail()) << "line " << line << ": " << text;
    answer.rating = ratingNamed(rating);
    answer.phase = phaseNamed(phase);
    answer.hasRecall = recall != "-";
    if (answer.hasRecall) answer.recall = std::stod(recall);
    answers.push_back(answer);
  }
  return answers;
}

TEST(CardScheduler, ReplaysTheReferenceReviewLog) {
  const std::vector<LoggedAnswer> log = readReviewLog();
  // Without this an empty log would pass, since the final check would compare 0 with 0.
  ASSERT_GT(log.size(), 6000u);
  std::map<int, CardSchedule> cards;
  std::map<int, bool> diverged;
  int compared = 0;
  for (const LoggedAnswer& answer : log) {
    // Once a card has gone wrong its later answers would start from a wrong state and fail too, so
    // they are skipped and only the first difference is reported.
    if (diverged[answer.card]) continue;
    // Creates the card at its first row only; later rows find the state left by the answer before.
    auto [entry, isNew] = cards.try_emplace(answer.card);
    CardSchedule& card = entry->second;
    if (isNew) card.due = answer.time;
    const std::string where =
        "card " + std::to_string(answer.card) + ", fixture line " + std::to_string(answer.line);
    // This must come before scheduling, since the logged recall belongs to the old state. A row
    // without one has to be the card's first answer.
    if (answer.hasRecall)
      EXPECT_NEAR(retrievability(card, answer.time), answer.recall, 1e-4) << where;
    else
      EXPECT_EQ(card.phase, CardPhase::New) << where;
    const CardSchedule next = scheduleAnswer(card, answer.rating, answer.time);
    // Times, phase and counts must match exactly; only the two computed reals have a tolerance.
    const bool same =
        next.due == answer.due && std::abs(next.stability - answer.stability) <= 1e-4 &&
        std::abs(next.difficulty - answer.difficulty) <= 1e-4 && next.phase == answer.phase &&
        next.learningStep == answer.step && next.reps == answer.reps &&
        next.lapses == answer.lapses && next.lastReview == answer.time;
    if (!same) {
      ADD_FAILURE() << where << ": due " << next.due << " (expected " << answer.due
                    << "), stability " << next.stability << " (" << answer.stability
                    << "), difficulty " << next.difficulty << " (" << answer.difficulty << "), "
                    << phaseName(next.phase) << " step " << next.learningStep << " ("
                    << phaseName(answer.phase) << " step " << answer.step << "), reps " << next.reps
                    << " (" << answer.reps << "), lapses " << next.lapses << " (" << answer.lapses
                    << ")";
      diverged[answer.card] = true;
      continue;
    }
    // The replay carries on from its own result, not the fixture's values, so small errors that
    // build up over many answers also show.
    card = next;
    ++compared;
  }
  // A diverged card lowers the count by the failed row and all its later ones.
  EXPECT_EQ(compared, static_cast<int>(log.size()));
}

// Gives seconds since the 1970 epoch. The type is written std::chrono::year because the parameter
// hides the shorter name.
std::int64_t utcSeconds(int year, unsigned month, unsigned day, int hour, int minute) {
  using namespace std::chrono;
  const sys_seconds time =
      sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute};
  return time.time_since_epoch().count();
}

// Answered right each time it is due, a card leaves its learning steps in a day whatever the
// kind of test, and its difficulty falls.
TEST(CardScheduler, RightAnswersOfEitherTestLeaveTheLearningSteps) {
  for (const AnswerTest test : {AnswerTest::Choice, AnswerTest::Typed}) {
    CardSchedule card;
    card.due = utcSeconds(2027, 1, 1, 9, 0);
    for (int k = 0; k < 4; ++k) card = scheduleAnswer(card, ratingOf(test, true), card.due);
    EXPECT_EQ(card.phase, CardPhase::Review) << static_cast<int>(test);
    EXPECT_GT(card.due - card.lastReview, 86400) << static_cast<int>(test);
    EXPECT_LT(card.difficulty, 3.0) << static_cast<int>(test);
  }
}

// The log's answers of a test are rated as the program rates them: a right answer Good by
// multiple choice as typed, so a card answered right by choice leaves its learning steps.
TEST(CardScheduler, TheLogsAnswersAreRatedAsTheProgramRatesThem) {
  std::map<std::pair<std::string, std::string>, int> kinds;
  for (const LoggedAnswer& answer : readReviewLog()) {
    if (answer.test == "-") continue;
    ++kinds[{answer.test, answer.given}];
    const AnswerTest test = answer.test == "choice" ? AnswerTest::Choice : AnswerTest::Typed;
    EXPECT_EQ(ratingOf(test, answer.given == "right"), answer.rating)
        << "fixture line " << answer.line << ": " << answer.test << " " << answer.given;
  }
  for (const char* test : {"choice", "typed"}) {
    EXPECT_GT((kinds[{test, "right"}]), 500) << test;
    EXPECT_GT((kinds[{test, "wrong"}]), 200) << test;
  }
}

// The log is only as good as what it holds: every phase, lapses, answers on the day of the
// last one and across a midnight, early and late answers, gaps of years, the maximum interval.
TEST(CardScheduler, ReviewLogCoversEveryPath) {
  const std::vector<LoggedAnswer> log = readReviewLog();
  constexpr std::int64_t kDay = 86400;
  std::map<CardPhase, int> phasesAfter;
  std::map<CardPhase, int> phasesBefore;
  int lapses = 0, sameDay = 0, acrossMidnight = 0, early = 0, late = 0, yearsLate = 0, maximum = 0;
  const LoggedAnswer* previous = nullptr;
  for (const LoggedAnswer& answer : log) {
    ++phasesAfter[answer.phase];
    // Only neighbouring rows of the same card are compared, so the counts depend on the log
    // keeping a card's answers together and in order.
    if (previous != nullptr && previous->card == answer.card) {
      ++phasesBefore[previous->phase];
      const std::int64_t gap = answer.time - previous->time;
      if (previous->phase == CardPhase::Review && answer.time / kDay == previous->time / kDay)
        ++sameDay;
      // Dividing by kDay gives the UTC day number. Times 86300 and 86500 fall on days 0 and 1 but
      // are 200 seconds apart, so they count.
      if (answer.time / kDay == previous->time / kDay + 1 && gap < 600) ++acrossMidnight;
      if (answer.time < previous->due) ++early;
      if (answer.time > previous->due + kDay) ++late;
      // These answers are counted as late as well.
      if (answer.time > previous->due + 365 * kDay) ++yearsLate;
      if (answer.lapses > previous->lapses) ++lapses;
    }
    // 36500 days is 3,153,600,000 seconds, more than 32 bits signed can hold, so the 64-bit kDay
    // matters here.
    if (answer.due - answer.time >= 36500 * kDay) ++maximum;
    previous = &answer;
  }
  for (CardPhase phase : {CardPhase::Learning, CardPhase::Review, CardPhase::Relearning}) {
    EXPECT_GT(phasesAfter[phase], 100) << phaseName(phase);
    EXPECT_GT(phasesBefore[phase], 100) << phaseName(phase);
  }
  EXPECT_GT(lapses, 100);
  EXPECT_GT(sameDay, 50);
  EXPECT_GT(acrossMidnight, 20);
  EXPECT_GT(early, 100);
  EXPECT_GT(late, 100);
  EXPECT_GT(yearsLate, 20);
  EXPECT_GT(maximum, 10);
}

// A new card first answered at 2027-01-01T10:00:00Z, then each time when due.
TEST(CardScheduler, PublishedCheckFromANewCard) {
  struct Step {
    Rating rating;
    std::int64_t due;
    double stability;
    double difficulty;
    CardPhase phase;
  };
  // Each due time is also the time of the next answer. The intervals are ten minutes, two days,
  // ten minutes after the lapse, one day, then two days.
  const Step steps[] = {
      {Rating::Good, utcSeconds(2027, 1, 1, 10, 10), 2.3065, 2.1181, CardPhase::Learning},
      {Rating::Good, utcSeconds(2027, 1, 3, 10, 10), 2.3065, 2.1112, CardPhase::Review},
      {Rating::Again, utcSeconds(2027, 1, 3, 10, 20), 0.6077, 7.3922, CardPhase::Relearning},
      {Rating::Good, utcSeconds(2027, 1, 4, 10, 20), 0.6598, 7.3801, CardPhase::Review},
      {Rating::Hard, utcSeconds(2027, 1, 6, 10, 20), 1.7600, 8.2460, CardPhase::Review},
  };
  CardSchedule card;
  card.due = utcSeconds(2027, 1, 1, 10, 0);
  // A card that has never been answered has full recall.
  EXPECT_EQ(retrievability(card, card.due), 1.0);
  int answered = 0;
  for (const Step& step : steps) {
    card = scheduleAnswer(card, step.rating, card.due);
    ++answered;
    EXPECT_EQ(card.due, step.due) << "answer " << answered;
    EXPECT_NEAR(card.stability, step.stability, 1e-4) << "answer " << answered;
    EXPECT_NEAR(card.difficulty, step.difficulty, 1e-4) << "answer " << answered;
    EXPECT_EQ(card.phase, step.phase) << "answer " << answered;
    EXPECT_EQ(card.reps, answered);
  }
  // The single Again came in the Review phase, and it is the only lapse.
  EXPECT_EQ(card.lapses, 1);
}

// An answer dated before the last one (a clock set back) counts as on the same day: the
// reference refuses it, Quillow schedules it and moves on.
TEST(CardScheduler, AnswerBeforeTheLastOneCountsAsTheSameDay) {
  CardSchedule card;
  const std::int64_t start = utcSeconds(2027, 3, 1, 9, 0);
  // The first answer is given at the start time, as the new card is not due later than that; the
  // following ones are given when due.
  for (Rating rating : {Rating::Good, Rating::Good, Rating::Good})
    card = scheduleAnswer(card, rating, card.due > start ? card.due : start);
  ASSERT_EQ(card.phase, CardPhase::Review);
  const CardSchedule sameDay = scheduleAnswer(card, Rating::Good, card.lastReview);
  // Three days before the last review, compared with an answer at the very moment of that review.
  const CardSchedule setBack = scheduleAnswer(card, Rating::Good, card.lastReview - 3 * 86400);
  EXPECT_EQ(setBack.stability, sameDay.stability);
  EXPECT_EQ(setBack.difficulty, sameDay.difficulty);
  // The two answers have different dates, so the intervals are compared, not the due times.
  EXPECT_EQ(setBack.due - setBack.lastReview, sameDay.due - sameDay.lastReview);
  EXPECT_EQ(retrievability(card, card.lastReview - 3 * 86400), 1.0);
}

}  // namespace
}  // namespace quillow
