// Starting a review from the command line: the due cards into the tester's ReviewSet, or the
// line that says when the next card is due.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "console/console.h"
#include "record/review_record.h"
#include "reviews/review_choice.h"
#include "selftest/tester_state.h"

namespace quillow {

// " in list 3", " in lists 3 to 5", nothing for every list: the words of a review's range.
std::string listsText(ListRange range);

// The review set of the cards due at `now` of the lists of `range`; nothing (and the line on
// `out`) when none is due. `moreDue` says whether due pairs were left out.
std::optional<ReviewSet> prepareReview(Console& console, ReviewRecord& record, std::int64_t now,
                                       std::ostream& out, ListRange range, bool& moreDue);

}  // namespace quillow
