// The progress figures, taken answer by answer from what the record and the lists hold.
#include "progress/progress_figures.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quillow {

namespace {

// Sums a stream of answers into figures per list and into a day-by-day series. The constructor
// fixes today and the ids of the live cards, add() then takes the answers in the order they were
// given, and figures() and series() read the sums without changing them. Cards seen, due and
// learned in the table come from the basis, while shares, streaks and the learned curve come from
// the answers. Day slot kSeriesDays is today, and slot 0 gathers whatever lies before the series.
constexpr std::size_t kSlots = kSeriesDays + 1;

// A day with nothing asked gives no share rather than a division by zero; 3 right of 4 gives 0.75.
std::vector<std::optional<double>> sharesOf(const int* asked, const int* right, std::size_t n) {
  std::vector<std::optional<double>> shares;
  shares.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    shares.push_back(asked[k] == 0
                         ? std::nullopt
                         : std::optional<double>(static_cast<double>(right[k]) / asked[k]));
  }
  return shares;
}

}  // namespace

// Without an answer today the count starts at yesterday, so a streak is not lost before the day is
// over: with today 100, days 97 to 99 give 3, and days up to 98 give 0.
int dayStreak(const std::set<std::int64_t>& days, std::int64_t today) {
  std::int64_t day = days.count(today) > 0 ? today : today - 1;
  int streak = 0;
  while (days.count(day) > 0) {
    ++streak;
    --day;
  }
  return streak;
}

// The members are set in the order they are declared, so basis_ is filled before today_ asks it
// for the local day.
ProgressTally::ProgressTally(ProgressBasis basis)
    : basis_(std::move(basis)),
      today_(basis_.dayOf(basis_.now)),
      dayAnswers_(kSlots, 0),
      dayRight_(kSlots, 0),
      dayLearnedChange_(kSlots, 0) {
  for (const CardEntry& card : basis_.cards) liveIds_.insert(card.id);
}

void ProgressTally::count(Answers& answers, const AnswerEntry& answer, std::int64_t day,
                          bool review) {
  // Kept before the window is checked, since a streak may reach further back than kRecentDays.
  answers.days.insert(day);
  const std::int64_t back = today_ - day;
  if (back < 0 || back >= kRecentDays) return;
  // The oldest day of the window is at 0 and today at kRecentDays - 1, the order recentShare is
  // shown in.
  const auto at = static_cast<std::size_t>(kRecentDays - 1 - back);
  ++answers.asked[at];
  answers.right[at] += answer.right ? 1 : 0;
  if (!review) return;
  Retention& retention = answers.retention[answer.test == AnswerTest::Choice ? 0 : 1];
  ++retention.reviews;
  retention.right += answer.right ? 1 : 0;
}

void ProgressTally::add(const AnswerEntry& answer) {
  if (basis_.lists.count(answer.card.list) == 0) return;
  // The schedule the record gave the card, answer by answer as it was given.
  Replay& replay = replays_[answer.cardId];
  // The phase the answer met, so it is read before scheduleAnswer() moves the schedule on.
  const bool review = replay.schedule.phase == CardPhase::Review;
  replay.schedule = scheduleAnswer(replay.schedule, answer.rating, answer.time);
  const std::int64_t day = basis_.dayOf(answer.time);
  firstAnswerDay_ = std::min(firstAnswerDay_.value_or(day), day);
  count(byList_[answer.card.list], answer, day, review);
  count(total_, answer, day, review);
  // Today is slot 366, yesterday 365, and a day 400 days back is clamped to 0. A day after today
  // is clamped to today's slot, and the next test keeps its answer out of the counts.
  const std::int64_t slot = std::clamp<std::int64_t>(day - (today_ - kSeriesDays), 0, kSeriesDays);
  const auto at = static_cast<std::size_t>(slot);
  if (day <= today_ && slot > 0) {
    ++dayAnswers_[at];
    dayRight_[at] += answer.right ? 1 : 0;
  }
  if (liveIds_.count(answer.cardId) == 0) return;
  const bool learned = answer.stability >= kLearnedStability;
  // Only a change counts: +1 when the card becomes learned, -1 when it falls below the limit
  // again, 0 otherwise. The running sum of the slots is then the number of cards learned.
  dayLearnedChange_[at] += (learned ? 1 : 0) - (replay.learned ? 1 : 0);
  replay.learned = learned;
}

std::vector<ListProgress> ProgressTally::figures() const {
  std::map<int, ListProgress> byList;
  ListProgress total;
  for (const auto& [list, pairs] : basis_.lists) {
    byList[list].pairs = static_cast<int>(pairs.size());
    total.pairs += static_cast<int>(pairs.size());
  }
  for (const CardEntry& card : basis_.cards) {
    for (ListProgress* entry : {&byList[card.key.list], &total}) {
      ++entry->cardsSeen;
      entry->dueNow += card.schedule.due <= basis_.now ? 1 : 0;
      entry->learned += card.schedule.stability >= kLearnedStability ? 1 : 0;
    }
  }
  // Stands in for a list that has no answers yet, which gets zeros and empty shares.
  const Answers none;
  auto fill = [this](ListProgress& entry, const Answers& answers) {
    for (int k = 0; k < kRecentDays; ++k) {
      entry.recentAnswers += answers.asked[static_cast<std::size_t>(k)];
      entry.recentRight += answers.right[static_cast<std::size_t>(k)];
    }
    entry.recentRetention = answers.retention;
    entry.streak = dayStreak(answers.days, today_);
    entry.recentShare = sharesOf(answers.asked.data(), answers.right.data(), kRecentDays);
  };
  std::vector<ListProgress> result;
  for (auto& [list, entry] : byList) {
    entry.list = list;
    const auto found = byList_.find(list);
    fill(entry, found == byList_.end() ? none : found->second);
    result.push_back(entry);
  }
  fill(total, total_);
  result.push_back(total);
  return result;
}

ProgressSeries ProgressTally::series() const {
  ProgressSeries series;
  series.today = today_;
  // The series covers at least the last kRecentDays days and at most kSeriesDays: a first answer
  // 400 days ago still starts it at today - 365.
  series.firstDay =
      std::max(today_ - (kSeriesDays - 1),
               std::min(today_ - (kRecentDays - 1), firstAnswerDay_.value_or(today_)));
  if (firstAnswerDay_ && *firstAnswerDay_ < series.firstDay) series.recordStart = firstAnswerDay_;
  const auto from = static_cast<std::size_t>(series.firstDay - (today_ - kSeriesDays));
  int learned = 0;
  // Cards learned before the first day shown are the level the curve starts from.
  for (std::size_t k = 0; k < from; ++k) learned += dayLearnedChange_[k];
  for (std::size_t k = from; k < kSlots; ++k) {
    learned += dayLearnedChange_[k];
    series.learned.push_back(learned);
    series.answers.push_back(dayAnswers_[k]);
  }
  series.share = sharesOf(dayAnswers_.data() + from, dayRight_.data() + from, kSlots - from);
  series.forecast.assign(kForecastDays, 0);
  for (const CardEntry& card : basis_.cards) {
    // Overdue cards fall on today, and those due past the forecast are left out.
    const std::int64_t ahead = std::max<std::int64_t>(0, basis_.dayOf(card.schedule.due) - today_);
    if (ahead < kForecastDays) ++series.forecast[static_cast<std::size_t>(ahead)];
  }
  return series;
}

namespace {

// Only the basis part of the input goes into the tally; the answers are read where they are.
ProgressTally tallyOf(const ProgressInput& input) {
  ProgressTally tally(static_cast<const ProgressBasis&>(input));
  for (const AnswerEntry& answer : input.answers) tally.add(answer);
  return tally;
}

}  // namespace

std::vector<ListProgress> progressOf(const ProgressInput& input) {
  return tallyOf(input).figures();
}

ProgressSeries progressSeriesOf(const ProgressInput& input) { return tallyOf(input).series(); }

}  // namespace quillow
