// Choosing what a review asks: the due cards whose pairs are still in their lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "record/review_record.h"
#include "reviews/live_cards.h"
#include "wordlists/list_size.h"
#include "wordlists/word_pair.h"

namespace quillow {

// A review is a test, and a test takes as many pairs as a list holds.
inline constexpr int kMostReviewPairs = kMostPairsInList;

struct ReviewPair {
  int list = 0;
  WordPair pair;
  bool dueEnglishToRussian = false;
  bool dueRussianToEnglish = false;
};

// The lists a review is held to, first to last.
struct ListRange {
  int first = 1;
  int last = kLastListNumber;
  bool holds(int list) const { return list >= first && list <= last; }
};

struct ReviewChoice {
  std::vector<ReviewPair> pairs;                  // oldest due first, at most 200
  bool moreDue = false;                           // more pairs are due than a review takes
  std::vector<std::pair<int, WordPair>> choices;  // fewer than four pairs: their lists' pairs
  std::optional<std::int64_t> nextDue;            // nothing due: when the first card will be
};

// The live cards due at `now` of the lists of `range`, by pair, oldest due first.
ReviewChoice chooseReview(ReviewRecord& record, ListPairs& lists, std::int64_t now,
                          ListRange range = {});
// How many pairs of the lists of `range` have a live card due at `now`.
int duePairCount(ReviewRecord& record, ListPairs& lists, std::int64_t now, ListRange range = {});

}  // namespace quillow
