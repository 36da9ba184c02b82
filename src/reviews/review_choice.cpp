// The due cards of a review, grouped by pair, and the pairs a short review draws choices from.
#include "reviews/review_choice.h"

#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace quillow {

namespace {

// The cards of the range's lists, due at `now` (all of them with `all`), by due time: the
// record chooses them, so that a range of a few lists does not read the cards of all.
void visitRange(ReviewRecord& record, std::int64_t now, bool all, ListRange range,
                const std::function<bool(const CardEntry&)>& visit) {
  const bool every = range.first <= 1 && range.last >= kLastListNumber;
  record.visitCards(
      now, all, every ? std::nullopt : std::optional<int>(range.first), visit,
      every || range.first == range.last ? std::nullopt : std::optional<int>(range.last));
}

}  // namespace

int duePairCount(ReviewRecord& record, ListPairs& lists, std::int64_t now, ListRange range) {
  std::set<std::tuple<int, std::string, std::string>> due;
  visitRange(record, now, false, range, [&](const CardEntry& card) {
    if (range.holds(card.key.list) && lists.holds(card.key))
      due.emplace(card.key.list, card.key.english, card.key.russian);
    return true;
  });
  return static_cast<int>(due.size());
}

ReviewChoice chooseReview(ReviewRecord& record, ListPairs& lists, std::int64_t now,
                          ListRange range) {
  ReviewChoice choice;
  std::map<std::tuple<int, std::string, std::string>, std::size_t> slots;
  bool full = false;
  visitRange(record, now, false, range, [&](const CardEntry& card) {
    if (!range.holds(card.key.list) || !lists.holds(card.key)) return true;
    const auto key = std::make_tuple(card.key.list, card.key.english, card.key.russian);
    auto found = slots.find(key);
    if (found == slots.end()) {
      if (full) {
        // A pair past the review's last: the review ends here, and says so on leaving.
        choice.moreDue = true;
        return false;
      }
      found = slots.emplace(key, choice.pairs.size()).first;
      choice.pairs.push_back(
          ReviewPair{card.key.list, WordPair{card.key.english, card.key.russian}});
    }
    ReviewPair& pair = choice.pairs[found->second];
    (card.key.direction == CardDirection::EnglishToRussian ? pair.dueEnglishToRussian
                                                           : pair.dueRussianToEnglish) = true;
    if (full || choice.pairs.size() < static_cast<std::size_t>(kMostReviewPairs)) return true;
    full = true;
    // Once full, only the other directions of the pairs taken are left to find, and whether
    // any pair is left out.
    for (ReviewPair& taken : choice.pairs) {
      const bool there = taken.dueEnglishToRussian;
      if (there && taken.dueRussianToEnglish) continue;
      const CardKey other{
          taken.list, taken.pair.english, taken.pair.russian,
          there ? CardDirection::RussianToEnglish : CardDirection::EnglishToRussian};
      const CardSchedule schedule = record.scheduleOf(other);
      if (schedule.reps > 0 && schedule.due <= now)
        (there ? taken.dueRussianToEnglish : taken.dueEnglishToRussian) = true;
    }
    return true;
  });
  if (choice.pairs.empty()) {
    visitRange(record, now, true, range, [&](const CardEntry& card) {
      if (!range.holds(card.key.list) || !lists.holds(card.key)) return true;
      choice.nextDue = card.schedule.due;
      return false;
    });
  } else if (choice.pairs.size() < 4) {
    std::set<int> seen;
    for (const ReviewPair& pair : choice.pairs) {
      if (!seen.insert(pair.list).second) continue;
      for (const WordPair& other : lists.of(pair.list)) {
        if (choice.choices.size() >= static_cast<std::size_t>(kMostReviewPairs)) break;
        choice.choices.emplace_back(pair.list, other);
      }
    }
  }
  return choice;
}

}  // namespace quillow
