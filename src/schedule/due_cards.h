// Which cards are due: the positions of the schedules due at a time, oldest due first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "schedule/fsrs.h"

namespace quillow {

// The positions in `cards` of the cards due at `now` (due at or before it), the longest
// overdue first and, due at the same second, in the order of `cards`; at most `limit` of them.
// The choice among schedules held in memory; a review does not run it, its cards are chosen by
// the record (chooseReview, reviews/review_choice.h).
std::vector<std::size_t> chooseDueCards(std::span<const CardSchedule> cards, std::int64_t now,
                                        std::size_t limit);

}  // namespace quillow
