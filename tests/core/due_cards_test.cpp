// Choosing the due cards: only those due by now, the longest overdue first, ties in order, at
// most the limit.
#include "schedule/due_cards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "case_names.h"

namespace quillow {
namespace {

struct DueCase {
  const char* name;
  std::vector<std::int64_t> dues;
  std::int64_t now;
  std::size_t limit;
  std::vector<std::size_t> chosen;
};

// Forty cards due 40, 39, ... 1 seconds after 1970, but every third one (and the 39th) at 2.
std::vector<std::int64_t> fortyDues() {
  std::vector<std::int64_t> dues;
  for (int k = 0; k < 40; ++k) dues.push_back(k % 3 == 0 ? 2 : 40 - k);
  return dues;
}

class DueCards : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueCards, ChoosesTheEarliestDueFirst) {
  const DueCase& c = GetParam();
  std::vector<CardSchedule> cards;
  for (std::int64_t due : c.dues) {
    CardSchedule card;
    card.phase = CardPhase::Review;
    card.due = due;
    cards.push_back(card);
  }
  EXPECT_EQ(chooseDueCards(cards, c.now, c.limit), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DueCards,
    ::testing::Values(
        DueCase{"NoCards", {}, 100, 200, {}}, DueCase{"NoneDueYet", {101, 500}, 100, 200, {}},
        DueCase{"DueThisSecondCounts", {101, 100, 99}, 100, 200, {2, 1}},
        DueCase{"OldestFirstTiesInOrder", {50, 10, 50, 10, 300, 20}, 100, 200, {1, 3, 5, 0, 2}},
        DueCase{"LimitKeepsTheOldest", {40, 30, 20, 10, 5, 200}, 100, 3, {4, 3, 2}},
        DueCase{"LimitOfNothing", {1, 2}, 100, 0, {}},
        DueCase{"FewOfManyTiesInOrder", fortyDues(), 100, 4, {0, 3, 6, 9}},
        DueCase{"FewOfManyNotYetDue", fortyDues(), 1, 4, {}},
        DueCase{"BeforeNineteenSeventy", {-5, 0, -86400}, 0, 200, {2, 0, 1}}),
    testing::caseName<DueCase>);

}  // namespace
}  // namespace quillow
