// The line an import says for each list it wrote over whose pairs had cards.
#include "exchange/import_schedules.h"

namespace quillow {

// Compares each list's scheduled pairs with those written to it, matched by index, and prints how
// many kept their schedules and how many left. A pair is kept only if both its texts are
// unchanged.
void reportSchedules(const std::vector<ScheduledPairs>& before,
                     const std::vector<std::vector<WordPair>>& written, std::ostream& report) {
  for (std::size_t k = 0; k < before.size() && k < written.size(); ++k) {
    if (before[k].pairs.empty()) continue;
    // A set, as only presence matters: a pair written twice counts once.
    std::set<std::pair<std::string, std::string>> now;
    for (const WordPair& pair : written[k]) now.emplace(pair.english, pair.russian);
    int kept = 0;
    for (const auto& pair : before[k].pairs) kept += now.count(pair) > 0 ? 1 : 0;
    // With 5 pairs before and 3 found again, 2 left.
    const int left = static_cast<int>(before[k].pairs.size()) - kept;
    report << "List " << before[k].list << ": " << kept << (kept == 1 ? " pair" : " pairs")
           << " kept " << (kept == 1 ? "its schedule" : "their schedules") << ", " << left
           << (left == 1 ? " pair" : " pairs") << " left the schedule"
           << (left == 0   ? ""
               : left == 1 ? " (its history stays)"
                           : " (their history stays)")
           << ".\n";
  }
}

}  // namespace quillow
