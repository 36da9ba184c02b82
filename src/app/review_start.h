// Starting a review from the command line: the due cards into the tester's ReviewSet, or the
// line that says when the next card is due.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "console/console.h"
#include "record/review_record.h"
#include "selftest/tester_state.h"

namespace quillow {

// The review set of the cards due at `now`; nothing (and the line on `out`) when none is due.
std::optional<ReviewSet> prepareReview(Console& console, ReviewRecord& record, std::int64_t now,
                                       std::ostream& out);

}  // namespace quillow
