// The card scheduler's speed: one answer scheduled, beside the forgetting curve of the same
// card alone, and the due cards chosen among 100,000 schedules in memory (chooseDueCards, which
// no review runs: a review's choice is the record's, in record_bench.cpp), beside a plain copy
// of them and a plain count of the due ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "schedule/due_cards.h"
#include "schedule/fsrs.h"

namespace quillow {
namespace {

constexpr std::int64_t kNow = 1798797600;  // 2027-01-01T10:00:00Z
constexpr std::int64_t kDay = 86400;
constexpr std::size_t kCards = 100000;
constexpr std::size_t kReviewLimit = 200;

// 100,000 cards in every phase after a few answers each, due from 100 days ago to 700 days
// ahead (about one in eight due now), in the random order of a record.
std::vector<CardSchedule> manyCards() {
  std::mt19937_64 generator(21);
  std::uniform_int_distribution<int> rating(1, 3);
  std::uniform_int_distribution<int> answers(1, 12);
  std::uniform_int_distribution<std::int64_t> due(kNow - 100 * kDay, kNow + 700 * kDay);
  std::vector<CardSchedule> cards(kCards);
  for (CardSchedule& card : cards) {
    for (int answer = answers(generator); answer > 0; --answer)
      card = scheduleAnswer(card, static_cast<Rating>(rating(generator)), card.due);
    const std::int64_t shift = due(generator) - card.due;
    card.due += shift;
    card.lastReview += shift;
  }
  return cards;
}

const std::vector<CardSchedule>& benchCards() {
  static const std::vector<CardSchedule> cards = manyCards();
  return cards;
}

// The reference for one answer: the forgetting curve of the card, one power, on the same cards.
void ForgettingCurveOfOneCard(benchmark::State& state) {
  const std::vector<CardSchedule>& cards = benchCards();
  std::size_t k = 0;
  for (auto _ : state) {
    const CardSchedule& card = cards[k++ % 4096];
    const double days = static_cast<double>(card.due - card.lastReview) / kDay;
    benchmark::DoNotOptimize(std::pow(1.0 + 0.2346 * days / card.stability, -0.1542));
  }
}
BENCHMARK(ForgettingCurveOfOneCard);

void ScheduleOneAnswer(benchmark::State& state) {
  const std::vector<CardSchedule>& cards = benchCards();
  std::size_t k = 0;
  for (auto _ : state) {
    const CardSchedule& card = cards[k % 4096];
    const auto rating = static_cast<Rating>(1 + k % 3);
    ++k;
    benchmark::DoNotOptimize(scheduleAnswer(card, rating, card.due + (k % 5) * kDay));
  }
}
BENCHMARK(ScheduleOneAnswer);

// The references for the choice: the schedules copied, and the due ones counted.
void CopyHundredThousandSchedules(benchmark::State& state) {
  const std::vector<CardSchedule>& cards = benchCards();
  for (auto _ : state) {
    std::vector<CardSchedule> copy = cards;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(CopyHundredThousandSchedules)->Unit(benchmark::kMicrosecond);

void CountDueAmongHundredThousand(benchmark::State& state) {
  const std::vector<CardSchedule>& cards = benchCards();
  std::size_t due = 0;
  for (auto _ : state) {
    due = 0;
    for (const CardSchedule& card : cards) due += card.due <= kNow ? 1 : 0;
    benchmark::DoNotOptimize(due);
  }
  state.counters["due"] = static_cast<double>(due);
}
BENCHMARK(CountDueAmongHundredThousand)->Unit(benchmark::kMicrosecond);

void ChooseDueAmongHundredThousand(benchmark::State& state) {
  const std::vector<CardSchedule>& cards = benchCards();
  std::size_t chosen = 0;
  for (auto _ : state) {
    const std::vector<std::size_t> due = chooseDueCards(cards, kNow, kReviewLimit);
    chosen = due.size();
    benchmark::DoNotOptimize(due.data());
  }
  state.counters["chosen"] = static_cast<double>(chosen);
}
BENCHMARK(ChooseDueAmongHundredThousand)->Unit(benchmark::kMicrosecond);

// Every card due: the choice sorts the most.
void ChooseAllDueAmongHundredThousand(benchmark::State& state) {
  const std::vector<CardSchedule>& cards = benchCards();
  for (auto _ : state) {
    const std::vector<std::size_t> due = chooseDueCards(cards, kNow + 40000 * kDay, kCards);
    benchmark::DoNotOptimize(due.data());
  }
}
BENCHMARK(ChooseAllDueAmongHundredThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillow
