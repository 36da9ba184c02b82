// FSRS-6's memory model: the forgetting curve, the next interval and the next stability and
// difficulty, with the default parameters and the reference's rounding to 8 decimals.
#pragma once

#include <cstdint>

namespace quillow {

// A card's memory: stability in days, difficulty from 1 to 10. Both 0 before the first answer.
struct CardMemory {
  double stability = 0.0;
  double difficulty = 0.0;
};

// The grades of the model: 1 Again, 2 Hard, 3 Good, 4 Easy (Easy only inside the formulas).
inline constexpr int kGradeAgain = 1;
inline constexpr int kGradeHard = 2;
inline constexpr int kGradeGood = 3;
inline constexpr int kGradeEasy = 4;

inline constexpr std::int64_t kMaximumIntervalDays = 36500;

// Rounds half up to a whole number, as JavaScript's Math.round does (2.5 -> 3, -2.5 -> -2).
double roundHalfUp(double value);

// The probability of recall after `elapsedDays` days at `stability`.
double forgettingCurve(double elapsedDays, double stability);

// The whole days until the next review at `stability` for desired retention 0.9: at least 1,
// at most the maximum interval.
std::int64_t nextIntervalDays(double stability);

// The memory after `grade` given `elapsedDays` whole calendar days after the last review, with
// `recall` the probability of recall then. A card with no memory yet gets its first one; a
// review on the day of the last one (elapsedDays 0) takes the same-day stability.
CardMemory nextMemory(CardMemory memory, std::int64_t elapsedDays, int grade, double recall);

}  // namespace quillow
