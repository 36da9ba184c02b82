// The words for a card's phase and a rating.
#include "schedule/schedule_names.h"

namespace quillow {

// Maps a phase or a rating to a fixed string literal, which the caller must not free. A value
// outside the enum passes the switch and gets the first enumerator's word.
const char* phaseName(CardPhase phase) {
  switch (phase) {
    case CardPhase::New:
      return "new";
    case CardPhase::Learning:
      return "learning";
    case CardPhase::Review:
      return "review";
    case CardPhase::Relearning:
      return "relearning";
  }
  return "new";
}

const char* ratingName(Rating rating) {
  switch (rating) {
    case Rating::Again:
      return "again";
    case Rating::Hard:
      return "hard";
    case Rating::Good:
      return "good";
  }
  return "again";
}

}  // namespace quillow
