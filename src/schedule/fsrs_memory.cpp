// FSRS-6's formulas with its 21 default parameters, rounded as the reference scheduler rounds.
#include "schedule/fsrs_memory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillow {
namespace {

// Turns a card's old memory and one grade into its new memory, and a stability into whole days to
// wait. nextMemory chooses among the first memory, the same-day, the lapse and the recall formula
// for stability, then moves the difficulty by a rule of its own. The weights are read by position,
// so their order is part of every formula. Results are rounded to 8 decimals at set points inside
// the formulas, and moving a rounding can shift a later interval by a day.
constexpr std::array<double, 21> kWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
constexpr double kDesiredRetention = 0.9;
constexpr double kMinimumStability = 0.001;
constexpr double kMaximumStability = 36500.0;

double roundTo8(double value) { return roundHalfUp(value * 1e8) / 1e8; }

double decay() { return -kWeights[20]; }

// F in R(t, S) = (1 + F t / S)^decay, chosen so that R(S, S) = 0.9.
double curveFactor() { return roundTo8(std::exp(std::log(0.9) / decay()) - 1.0); }

// The interval, in units of stability, at which recall falls to the desired retention.
double intervalModifier() {
  // Both parts use the same decay and the same 0.9, so this is about 1 and the interval is close
  // to the stability itself: 2.3065 gives 2 days.
  return roundTo8((std::pow(kDesiredRetention, 1.0 / decay()) - 1.0) / curveFactor());
}

double initialStability(int grade) { return std::max(kWeights[grade - 1], 0.1); }

double initialDifficulty(int grade) {
  // Not clamped here: Easy gives about -4.77, which nextDifficulty uses as it stands, while
  // nextMemory clamps a first difficulty to 1 to 10.
  return roundTo8(kWeights[4] - std::exp((grade - 1) * kWeights[5]) + 1.0);
}

double nextDifficulty(double difficulty, int grade) {
  const double change = -kWeights[6] * (grade - 3);
  // The step shrinks as difficulty nears 10. From 5, Again changes it by 6.0388 * 5 / 9, about
  // 3.35, to 8.35; Good changes nothing here.
  const double damped = difficulty + roundTo8(change * (10.0 - difficulty) / 9.0);
  const double reverted =
      roundTo8(kWeights[7] * initialDifficulty(kGradeEasy) + (1.0 - kWeights[7]) * damped);
  return std::clamp(reverted, 1.0, 10.0);
}

double recallStability(double difficulty, double stability, double recall, int grade) {
  const double hardPenalty = grade == kGradeHard ? kWeights[15] : 1.0;
  const double easyBonus = grade == kGradeEasy ? kWeights[16] : 1.0;
  // With recall 1 the last factor is 0 and stability stays as it was; the lower the recall, the
  // larger the growth.
  const double growth = std::exp(kWeights[8]) * (11.0 - difficulty) *
                        std::pow(stability, -kWeights[9]) *
                        (std::exp((1.0 - recall) * kWeights[10]) - 1.0) * hardPenalty * easyBonus;
  return roundTo8(std::clamp(stability * (1.0 + growth), kMinimumStability, kMaximumStability));
}

double lapseStability(double difficulty, double stability, double recall) {
  const double afterLapse = roundTo8(std::clamp(
      kWeights[11] * std::pow(difficulty, -kWeights[12]) *
          (std::pow(stability + 1.0, kWeights[13]) - 1.0) * std::exp((1.0 - recall) * kWeights[14]),
      kMinimumStability, kMaximumStability));
  // Caps the result at the old stability divided by about 1.05, so that forgetting cannot raise
  // it: from 10, at most about 9.52.
  const double floorOfLapse = roundTo8(stability / std::exp(kWeights[17] * kWeights[18]));
  return std::min(std::max(floorOfLapse, kMinimumStability), afterLapse);
}

double sameDayStability(double stability, int grade) {
  double factor =
      std::pow(stability, -kWeights[19]) * std::exp(kWeights[17] * (grade - 3 + kWeights[18]));
  // Keeps a right answer from lowering stability: at 10, Good gives about 0.90, raised to 1, while
  // Again gives about 0.31.
  if (grade >= kGradeHard) factor = std::max(factor, 1.0);
  return roundTo8(std::clamp(stability * factor, kMinimumStability, kMaximumStability));
}

}  // namespace

double roundHalfUp(double value) {
  const double below = std::floor(value);
  return value - below >= 0.5 ? below + 1.0 : below;
}

double forgettingCurve(double elapsedDays, double stability) {
  return roundTo8(std::pow(1.0 + curveFactor() * elapsedDays / stability, decay()));
}

std::int64_t nextIntervalDays(double stability) {
  const double days = std::max(1.0, roundHalfUp(stability * intervalModifier()));
  return static_cast<std::int64_t>(std::min(days, static_cast<double>(kMaximumIntervalDays)));
}

CardMemory nextMemory(CardMemory memory, std::int64_t elapsedDays, int grade, double recall) {
  if (memory.difficulty == 0.0 && memory.stability == 0.0)
    return {initialStability(grade), std::clamp(initialDifficulty(grade), 1.0, 10.0)};
  CardMemory next;
  // Tested before the grade, so Again on the same day takes the same-day formula and not the lapse
  // one.
  if (elapsedDays == 0)
    next.stability = sameDayStability(memory.stability, grade);
  else if (grade == kGradeAgain)
    next.stability = lapseStability(memory.difficulty, memory.stability, recall);
  else
    next.stability = recallStability(memory.difficulty, memory.stability, recall, grade);
  next.difficulty = nextDifficulty(memory.difficulty, grade);
  return next;
}

}  // namespace quillow
