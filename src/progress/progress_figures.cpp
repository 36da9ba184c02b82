// The progress figures, computed from what the record and the lists hold.
#include "progress/progress_figures.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace quillow {

namespace {

using PairKey = std::tuple<int, std::string, std::string>;

std::set<PairKey> pairsHeld(const ProgressInput& input) {
  std::set<PairKey> held;
  for (const auto& [list, pairs] : input.lists) {
    for (const WordPair& pair : pairs) held.emplace(list, pair.english, pair.russian);
  }
  return held;
}

// The ids of the cards whose pairs are held.
std::set<std::int64_t> cardsHeld(const ProgressInput& input, const std::set<PairKey>& held) {
  // A card keeps its id when its pair's words change, so answers given under the old words still
  // find it.
  std::set<std::int64_t> ids;
  for (const CardEntry& card : input.cards) {
    if (held.count({card.key.list, card.key.english, card.key.russian}) > 0) ids.insert(card.id);
  }
  return ids;
}

void countAnswers(ListProgress& entry, const std::vector<const AnswerEntry*>& answers,
                  const ProgressInput& input, std::int64_t today) {
  std::set<std::int64_t> days;
  std::vector<int> asked(kRecentDays, 0);
  std::vector<int> right(kRecentDays, 0);
  for (const AnswerEntry* answer : answers) {
    const std::int64_t day = input.dayOf(answer->time);
    days.insert(day);
    // Today has back 0 and lands in the last place, 29; back 29 lands in place 0. A day further
    // back, or after today, enters no recent figure but has already joined the days for the
    // streak.
    const std::int64_t back = today - day;
    if (back < 0 || back >= kRecentDays) continue;
    ++entry.recentAnswers;
    entry.recentRight += answer->right ? 1 : 0;
    ++asked[static_cast<std::size_t>(kRecentDays - 1 - back)];
    right[static_cast<std::size_t>(kRecentDays - 1 - back)] += answer->right ? 1 : 0;
  }
  entry.streak = dayStreak(days, today);
  for (int k = 0; k < kRecentDays; ++k) {
    const auto at = static_cast<std::size_t>(k);
    // Nothing must stay distinct from 0.0, a day when all answers were wrong; 3 right of 4 gives
    // 0.75.
    entry.recentShare.push_back(
        asked[at] == 0 ? std::nullopt
                       : std::optional<double>(static_cast<double>(right[at]) / asked[at]));
  }
}

}  // namespace

int dayStreak(const std::set<std::int64_t>& days, std::int64_t today) {
  // With no answer yet today the count starts at yesterday, so a streak holds until the day is
  // over: days 10, 11 and 12 give 3 when today is 12 or 13, and 0 when it is 14.
  std::int64_t day = days.count(today) > 0 ? today : today - 1;
  int streak = 0;
  while (days.count(day) > 0) {
    ++streak;
    --day;
  }
  return streak;
}

std::vector<ListProgress> progressOf(const ProgressInput& input) {
  const std::set<PairKey> held = pairsHeld(input);
  const std::int64_t today = input.dayOf(input.now);
  std::map<int, ListProgress> byList;
  for (const auto& [list, pairs] : input.lists) {
    byList[list].list = list;
    byList[list].pairs = static_cast<int>(pairs.size());
  }
  ListProgress total;
  for (const auto& [list, entry] : byList) total.pairs += entry.pairs;
  for (const CardEntry& card : input.cards) {
    if (held.count({card.key.list, card.key.english, card.key.russian}) == 0) continue;
    // A held key's list is one of the lists given, so the [] here finds an entry and adds none.
    for (ListProgress* entry : {&byList[card.key.list], &total}) {
      ++entry->cardsSeen;
      entry->dueNow += card.schedule.due <= input.now ? 1 : 0;
      entry->learned += card.schedule.stability >= kLearnedStability ? 1 : 0;
    }
  }
  std::map<int, std::vector<const AnswerEntry*>> answersOf;
  std::vector<const AnswerEntry*> all;
  for (const AnswerEntry& answer : input.answers) {
    if (input.lists.count(answer.card.list) == 0) continue;
    answersOf[answer.card.list].push_back(&answer);
    all.push_back(&answer);
  }
  std::vector<ListProgress> result;
  for (auto& [list, entry] : byList) {
    entry.list = list;
    countAnswers(entry, answersOf[list], input, today);
    result.push_back(entry);
  }
  // Counted afresh and not summed from the lists: two lists answered on alternate days have a
  // streak of 1 at most, while the total's runs on.
  countAnswers(total, all, input, today);
  result.push_back(total);
  return result;
}

ProgressSeries progressSeriesOf(const ProgressInput& input) {
  ProgressSeries series;
  const std::set<std::int64_t> ids = cardsHeld(input, pairsHeld(input));
  series.today = input.dayOf(input.now);
  // The series covers at least kRecentDays days, even without answers. With today 1000 it starts
  // at 971; a first answer on day 900 moves the start to 900, and one on day 500 moves it only to
  // 635.
  series.firstDay = series.today - (kRecentDays - 1);
  for (const AnswerEntry& answer : input.answers) {
    if (input.lists.count(answer.card.list) > 0) {
      series.firstDay = std::min(series.firstDay, input.dayOf(answer.time));
      break;
    }
  }
  series.firstDay = std::max(series.firstDay, series.today - 365);
  const auto days = static_cast<std::size_t>(series.today - series.firstDay + 1);
  series.answers.assign(days, 0);
  series.learned.assign(days, 0);
  std::vector<int> right(days, 0);
  std::map<std::int64_t, bool> learnedNow;
  int learnedCount = 0;
  std::size_t filled = 0;
  for (const AnswerEntry& answer : input.answers) {
    if (input.lists.count(answer.card.list) == 0) continue;
    const std::int64_t day = input.dayOf(answer.time);
    if (day >= series.firstDay && day <= series.today) {
      const auto at = static_cast<std::size_t>(day - series.firstDay);
      // Before a later day's first answer can change the count, the days passed take it as it
      // stood, so each place holds its day's closing figure. This needs the answers oldest first.
      for (; filled < at; ++filled) series.learned[filled] = learnedCount;
      ++series.answers[at];
      right[at] += answer.right ? 1 : 0;
    }
    // Answers from before firstDay come this far too, so cards learned earlier are in the count
    // when the first place is filled.
    if (ids.count(answer.cardId) == 0) continue;
    bool& was = learnedNow[answer.cardId];
    const bool is = answer.stability >= kLearnedStability;
    // Adds only the change: 1 when a card reaches kLearnedStability, -1 when it drops below it, 0
    // otherwise. A card not met before starts as not learned.
    learnedCount += (is ? 1 : 0) - (was ? 1 : 0);
    was = is;
  }
  for (; filled < days; ++filled) series.learned[filled] = learnedCount;
  for (std::size_t k = 0; k < days; ++k) {
    series.share.push_back(
        series.answers[k] == 0
            ? std::nullopt
            : std::optional<double>(static_cast<double>(right[k]) / series.answers[k]));
  }
  series.forecast.assign(kRecentDays, 0);
  for (const CardEntry& card : input.cards) {
    if (ids.count(card.id) == 0) continue;
    // A card due three days ago gives -3 and is raised to 0, today's place; one due 30 or more
    // days ahead is left out.
    const std::int64_t ahead =
        std::max<std::int64_t>(0, input.dayOf(card.schedule.due) - series.today);
    if (ahead < kRecentDays) ++series.forecast[static_cast<std::size_t>(ahead)];
  }
  return series;
}

}  // namespace quillow
