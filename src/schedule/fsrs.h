// FSRS-6 scheduling of one card: its state, and the state after one rating at one time.
#pragma once
#include <cstdint>

namespace quillow {

enum class CardPhase { New, Learning, Review, Relearning };

// Quillow gives Again to a wrong answer and Good to a right one; Hard is in the reference logs
// and in records of older versions.
enum class Rating { Again = 1, Hard = 2, Good = 3 };

// One card's schedule. Times are UTC seconds since 1970-01-01 (whole seconds).
struct CardSchedule {
  CardPhase phase = CardPhase::New;
  double stability = 0.0;       // days
  double difficulty = 0.0;      // 1 to 10
  std::int64_t due = 0;         // when it is next due; a new card is due at once
  std::int64_t lastReview = 0;  // 0 while never reviewed
  int learningStep = 0;         // the position in the learning or relearning steps
  int reps = 0;
  int lapses = 0;
};

// The card after `rating` given at `now`, with FSRS-6's 21 default parameters, desired
// retention 0.9, maximum interval 36,500 days, learning steps 1 min and 10 min, relearning
// step 10 min, no fuzz: exactly as the reference ts-fsrs 5.4.2 with enable_fuzz false.
CardSchedule scheduleAnswer(const CardSchedule& card, Rating rating, std::int64_t now);

// The probability of recall at `now` (1 for a new card).
double retrievability(const CardSchedule& card, std::int64_t now);

}  // namespace quillow
