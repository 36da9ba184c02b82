// The review record's answer to an import: the pairs with live cards in the lists it writes over.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "exchange/import_schedules.h"

namespace quillow {

// The scheduled pairs of each list the import writes over (by its number text), read before it
// writes; a list no test reads, or a folder without a record or with one that cannot be read,
// has none. A damaged record set aside on the way is told on `report`. What every import of
// the program is handed as its ScheduledPairsReader.
std::vector<ScheduledPairs> scheduledPairsOf(Console& console,
                                             const std::vector<std::string>& numberTexts,
                                             std::ostream& report);

}  // namespace quillow
