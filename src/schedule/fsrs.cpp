// The scheduler of one card: the learning and relearning steps, graduation to review, the
// review intervals, and how many days have passed, as the reference ts-fsrs 5.4.2 counts them.
#include "schedule/fsrs.h"

#include <algorithm>
#include <array>
#include <span>

#include "schedule/fsrs_memory.h"

namespace quillow {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::array<std::int64_t, 2> kLearningStepMinutes = {1, 10};
constexpr std::array<std::int64_t, 1> kRelearningStepMinutes = {10};

// The UTC calendar day of a time: days since 1970-01-01.
std::int64_t utcDay(std::int64_t time) {
  const std::int64_t day = time / kSecondsPerDay;
  return time % kSecondsPerDay < 0 ? day - 1 : day;
}

// Whole UTC calendar days from the last review to `now` (0 before the first, and never less).
std::int64_t elapsedCalendarDays(const CardSchedule& card, std::int64_t now) {
  if (card.phase == CardPhase::New || card.lastReview == 0) return 0;
  return std::max<std::int64_t>(0, utcDay(now) - utcDay(card.lastReview));
}

// Where a rating puts a card in its steps: minutes to wait (0: leave the steps for review) and
// the step it is then at.
struct StepPlan {
  std::int64_t minutes = 0;
  int step = 0;
};

StepPlan stepPlan(CardPhase phase, int step, Rating rating) {
  const bool relearning = phase == CardPhase::Relearning || phase == CardPhase::Review;
  const std::span<const std::int64_t> steps =
      relearning ? std::span<const std::int64_t>(kRelearningStepMinutes)
                 : std::span<const std::int64_t>(kLearningStepMinutes);
  const auto count = static_cast<int>(steps.size());
  step = std::max(0, step);
  if (step >= count) return {};
  if (phase == CardPhase::Review) {
    if (rating == Rating::Again) return {steps[static_cast<std::size_t>(step)], 0};
    return {};
  }
  switch (rating) {
    case Rating::Again:
      return {steps[0], 0};
    case Rating::Hard: {
      const double minutes = count == 1 ? static_cast<double>(steps[0]) * 1.5
                                        : static_cast<double>(steps[0] + steps[1]) / 2.0;
      return {static_cast<std::int64_t>(roundHalfUp(minutes)), step};
    }
    case Rating::Good:
      if (step + 1 < count) return {steps[static_cast<std::size_t>(step) + 1], step + 1};
      return {};
  }
  return {};
}

// The card after its memory changed: the next step of its steps, or review after whole days.
void placeInSteps(CardSchedule& next, const CardSchedule& before, Rating rating,
                  CardPhase stepsPhase, std::int64_t now) {
  const StepPlan plan = stepPlan(before.phase, before.learningStep, rating);
  if (plan.minutes > 0) {
    next.phase = stepsPhase;
    next.learningStep = plan.step;
    next.due = now + plan.minutes * 60;
    return;
  }
  next.phase = CardPhase::Review;
  next.learningStep = 0;
  next.due = now + nextIntervalDays(next.stability) * kSecondsPerDay;
}

double recallAfter(const CardSchedule& card, std::int64_t elapsedDays) {
  if (card.stability <= 0.0) return 1.0;
  return forgettingCurve(static_cast<double>(elapsedDays), card.stability);
}

void setMemory(CardSchedule& card, CardMemory memory) {
  card.stability = memory.stability;
  card.difficulty = memory.difficulty;
}

}  // namespace

CardSchedule scheduleAnswer(const CardSchedule& card, Rating rating, std::int64_t now) {
  const std::int64_t elapsed = elapsedCalendarDays(card, now);
  const double recall = recallAfter(card, elapsed);
  const CardMemory memory{card.stability, card.difficulty};
  const int grade = static_cast<int>(rating);
  CardSchedule next = card;
  next.lastReview = now;
  next.reps = card.reps + 1;
  if (card.phase != CardPhase::Review) {
    setMemory(next, nextMemory(memory, elapsed, grade, recall));
    const CardPhase stepsPhase = card.phase == CardPhase::New ? CardPhase::Learning : card.phase;
    placeInSteps(next, card, rating, stepsPhase, now);
    return next;
  }
  if (rating == Rating::Again) {
    setMemory(next, nextMemory(memory, elapsed, grade, recall));
    placeInSteps(next, card, rating, CardPhase::Relearning, now);
    next.lapses = card.lapses + 1;
    return next;
  }
  // A right answer in review: Hard's interval is never longer than Good's, and Good's always
  // at least a day longer than Hard's.
  const CardMemory afterHard = nextMemory(memory, elapsed, kGradeHard, recall);
  const CardMemory afterGood = nextMemory(memory, elapsed, kGradeGood, recall);
  const std::int64_t hardDays =
      std::min(nextIntervalDays(afterHard.stability), nextIntervalDays(afterGood.stability));
  const std::int64_t goodDays = std::max(nextIntervalDays(afterGood.stability), hardDays + 1);
  setMemory(next, rating == Rating::Hard ? afterHard : afterGood);
  next.phase = CardPhase::Review;
  next.learningStep = 0;
  next.due = now + (rating == Rating::Hard ? hardDays : goodDays) * kSecondsPerDay;
  return next;
}

double retrievability(const CardSchedule& card, std::int64_t now) {
  if (card.phase == CardPhase::New) return 1.0;
  const std::int64_t seconds = std::max<std::int64_t>(0, now - card.lastReview);
  return recallAfter(card, seconds / kSecondsPerDay);
}

}  // namespace quillow
