// The live cards: a card of the review record is live while its pair is in its list.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "record/review_record.h"
#include "wordlists/word_pair.h"

namespace quillow {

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

}  // namespace quillow
