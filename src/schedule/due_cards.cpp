// Chooses the due cards among many schedules: one scan for the due ones, then the earliest
// `limit` of them in order.
#include "schedule/due_cards.h"

#include <algorithm>
#include <utility>

namespace quillow {

std::vector<std::size_t> chooseDueCards(std::span<const CardSchedule> cards, std::int64_t now,
                                        std::size_t limit) {
  // (due, position) side by side, so that sorting reads no schedule again.
  std::vector<std::pair<std::int64_t, std::size_t>> due;
  for (std::size_t k = 0; k < cards.size(); ++k)
    if (cards[k].due <= now) due.emplace_back(cards[k].due, k);
  const std::size_t count = std::min(limit, due.size());
  const auto kept = static_cast<std::ptrdiff_t>(count);
  // A few of many: a heap of the few is quickest; most of them: partition, then sort.
  if (count <= due.size() / 8) {
    std::partial_sort(due.begin(), due.begin() + kept, due.end());
  } else {
    if (count < due.size()) std::nth_element(due.begin(), due.begin() + kept, due.end());
    std::sort(due.begin(), due.begin() + kept);
  }
  std::vector<std::size_t> positions;
  positions.reserve(count);
  for (std::size_t k = 0; k < count; ++k) positions.push_back(due[k].second);
  return positions;
}

}  // namespace quillow
