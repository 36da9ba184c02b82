// The due cards chosen from the record become the tester's ReviewSet.
#include "app/review_start.h"

#include "record/record_time.h"
#include "reviews/review_choice.h"

namespace quillow {

// Each non-empty result starts with a blank so that it can follow "due now" or "due" directly. The
// full range is tested first and adds no words.
std::string listsText(ListRange range) {
  if (range.first == 1 && range.last == kLastListNumber) return "";
  if (range.first == range.last) return " in list " + std::to_string(range.first);
  return " in lists " + std::to_string(range.first) + " to " + std::to_string(range.last);
}

std::optional<ReviewSet> prepareReview(Console& console, ReviewRecord& record, std::int64_t now,
                                       std::ostream& out, ListRange range, bool& moreDue) {
  ListPairs lists(console);
  const ReviewChoice choice = chooseReview(record, lists, now, range);
  // Set before the empty case returns, so the caller's flag is written on both paths.
  moreDue = choice.moreDue;
  if (choice.pairs.empty()) {
    const std::string where = listsText(range);
    if (choice.nextDue) {
      out << "Nothing is due now" << where << ". The next card is due at "
          << isoUtc(*choice.nextDue) << ".\n";
    } else {
      out << "Nothing is due" << where << ": no card of a list has been answered yet.\n";
    }
    // The line is already on `out`, so the caller has no message of its own to print.
    return std::nullopt;
  }
  ReviewSet set;
  for (const ReviewPair& pair : choice.pairs) {
    // Slots count from 1 but the two due arrays from 0: the third pair takes slot 3 and has its
    // flags at index 2.
    const int slot = ++set.pairs.wordCount;
    set.pairs.pair(slot) = pair.pair;
    set.pairs.listOf(slot) = static_cast<std::int16_t>(pair.list);
    set.dueEnglishToRussian[static_cast<std::size_t>(slot - 1)] = pair.dueEnglishToRussian;
    set.dueRussianToEnglish[static_cast<std::size_t>(slot - 1)] = pair.dueRussianToEnglish;
  }
  // These pairs are numbered separately from the ones asked, with their own count, and carry no
  // due flags.
  for (const auto& [list, pair] : choice.choices) {
    const int slot = ++set.choices.wordCount;
    set.choices.pair(slot) = pair;
    set.choices.listOf(slot) = static_cast<std::int16_t>(list);
  }
  return set;
}

}  // namespace quillow
