// The learner's progress from the review record: per list and in total, and day by day.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "record/review_record.h"
#include "wordlists/word_pair.h"

namespace quillow {

inline constexpr double kLearnedStability = 21.0;  // days: a card this stable is learned
inline constexpr int kRecentDays = 30;             // the answers counted, the forecast's days

// What progress is made from: the pairs each list holds now, the cards and answers of the
// record, the time, and the local day of a time (TZ's, or a test's).
struct ProgressInput {
  std::map<int, std::vector<WordPair>> lists;
  std::vector<CardEntry> cards;
  std::vector<AnswerEntry> answers;  // oldest first
  std::int64_t now = 0;
  std::function<std::int64_t(std::int64_t)> dayOf;
};

struct ListProgress {
  std::optional<int> list;  // nothing: the total
  int pairs = 0;
  int cardsSeen = 0;
  int dueNow = 0;
  int learned = 0;
  int recentAnswers = 0;
  int recentRight = 0;
  int streak = 0;  // days in a row with an answer, up to today (or yesterday)
  // The share right on each of the last 30 days, today last; nothing on a day without answers.
  std::vector<std::optional<double>> recentShare;
};

// One entry per list, by number, and the total last. Only cards whose pairs their lists still
// hold count; answers count as given, in their list.
std::vector<ListProgress> progressOf(const ProgressInput& input);

// The days in a row, ending today or yesterday, on which there was an answer.
int dayStreak(const std::set<std::int64_t>& days, std::int64_t today);

// Day by day for the picture: answers and the share right from the first answer's day (a year
// at most) to today, cards learned at the end of each of those days, and the cards coming due
// on each of the next 30 days (today holding those overdue); learned and due count the cards
// of the pairs held, as progressOf does.
struct ProgressSeries {
  std::int64_t firstDay = 0;
  std::int64_t today = 0;
  std::vector<int> answers;
  std::vector<std::optional<double>> share;
  std::vector<int> learned;
  std::vector<int> forecast;
};
ProgressSeries progressSeriesOf(const ProgressInput& input);

}  // namespace quillow
