// The pairs with live cards in the lists an import writes over, read from the review record.
#include "reviews/scheduled_pairs.h"

#include "record/review_record.h"
#include "reviews/live_cards.h"
#include "wordlists/list_file_name.h"

namespace quillow {

// Collects the pairs with live cards for each number text, from the record of the console's folder
// tested against the lists as they stand. The result has one entry per text, in the same order, so
// a text that is no tested list number still gets an entry, without pairs.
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
        // With `all` true the time 0 leaves out no card for not being due yet.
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

}  // namespace quillow
