// The cards of the lists an import writes over, before and after.
#include "exchange/import_schedules.h"

#include "exchange/live_cards.h"
#include "record/review_record.h"
#include "wordlists/list_file_name.h"

namespace quillow {

std::vector<ScheduledPairs> scheduledPairsOf(Console& console,
                                             const std::vector<std::string>& numberTexts,
                                             std::ostream& report) {
  std::vector<ScheduledPairs> found;
  ReviewRecord record;
  record.attach(console.files().host().folderName(), RecordClock());
  if (!record.notice().empty()) report << record.notice() << "\n";
  ListPairs lists(console);
  for (const std::string& text : numberTexts) {
    ScheduledPairs entry;
    if (const std::optional<int> number = testedListNumber(text)) {
      entry.list = *number;
      if (record.isOpen()) {
        record.visitCards(0, true, entry.list, [&](const CardEntry& card) {
          if (lists.holds(card.key)) entry.pairs.emplace(card.key.english, card.key.russian);
          return true;
        });
      }
    }
    found.push_back(std::move(entry));
  }
  return found;
}

void reportSchedules(const std::vector<ScheduledPairs>& before,
                     const std::vector<std::vector<WordPair>>& written, std::ostream& report) {
  for (std::size_t k = 0; k < before.size() && k < written.size(); ++k) {
    if (before[k].pairs.empty()) continue;
    std::set<std::pair<std::string, std::string>> now;
    for (const WordPair& pair : written[k]) now.emplace(pair.english, pair.russian);
    int kept = 0;
    for (const auto& pair : before[k].pairs) kept += now.count(pair) > 0 ? 1 : 0;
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
