// The words for a card's phase and a rating, as the commands print them and the fixture holds them.
#pragma once

#include "schedule/fsrs.h"

namespace quillow {

// "new", "learning", "review" or "relearning".
const char* phaseName(CardPhase phase);
// "again", "hard" or "good".
const char* ratingName(Rating rating);

}  // namespace quillow
