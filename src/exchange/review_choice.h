// Choosing what a review asks: the due cards whose pairs are still in their lists.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "record/review_record.h"
#include "wordlists/list_size.h"
#include "wordlists/word_pair.h"

namespace quillow {

// A review is a test, and a test takes as many pairs as a list holds.
inline constexpr int kMostReviewPairs = kMostPairsInList;

// The pairs of the lists read so far, by list number; a list that cannot be read has none.
// The folder is listed once for the names' letter case, not once for every list opened.
class ListPairs {
 public:
  explicit ListPairs(Console& console) : console_(console) {}
  const std::vector<WordPair>& of(int list);
  // Whether the card is live: its pair is in its list now. The one test of it, for the due
  // cards, a review, the progress figures and the picture alike.
  bool holds(const CardKey& key);

 private:
  Console& console_;
  std::optional<std::map<std::string, std::string>> names_;  // upper case -> as on disk
  std::map<int, std::vector<WordPair>> pairs_;
  std::map<int, std::set<std::pair<std::string, std::string>>> keys_;
};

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
