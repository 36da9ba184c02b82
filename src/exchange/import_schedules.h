// What an import over lists does to their cards: the pairs that keep their schedules and those
// that leave the schedule, their history kept.
#pragma once

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "wordlists/word_pair.h"

namespace quillow {

// The pairs of one list that have live cards in the review record.
struct ScheduledPairs {
  int list = 0;
  std::set<std::pair<std::string, std::string>> pairs;
};

// How an import learns the scheduled pairs of each list it writes over (by its number text),
// read before it writes; a damaged record set aside on the way is told on the stream. The
// review record's reader (scheduledPairsOf) is handed in by the caller, so that word lists in
// and out need no record of their own.
using ScheduledPairsReader = std::function<std::vector<ScheduledPairs>(
    Console& console, const std::vector<std::string>& numberTexts, std::ostream& report)>;

// One line for each of those lists with scheduled pairs, once `written[k]` (the pairs the list of
// `before[k]` holds now) is on the disk: how many kept their schedules, how many left it.
void reportSchedules(const std::vector<ScheduledPairs>& before,
                     const std::vector<std::vector<WordPair>>& written, std::ostream& report);

}  // namespace quillow
