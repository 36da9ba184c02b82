// The learner's progress from the review record: per list and in total, and day by day.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "plot/progress_picture.h"
#include "record/review_record.h"
#include "wordlists/word_pair.h"

namespace quillow {

inline constexpr int kSeriesDays = 366;  // the days of the picture at most

// What progress is made from but the answers: the pairs each list holds now, the live cards
// of the record (those whose pairs their lists hold), the time, and the local day of a time
// (TZ's, or a test's).
struct ProgressBasis {
  std::map<int, std::vector<WordPair>> lists;
  std::vector<CardEntry> cards;
  std::int64_t now = 0;
  std::function<std::int64_t(std::int64_t)> dayOf;
};

// The same with every answer, in the order given.
struct ProgressInput : ProgressBasis {
  std::vector<AnswerEntry> answers;
};

// The reviews of cards in review state (answers to a card that had left its learning steps)
// and how many of them were right: the share is the retention the schedule aims at.
struct Retention {
  int reviews = 0;
  int right = 0;
};

struct ListProgress {
  std::optional<int> list;  // nothing: the total
  int pairs = 0;
  int cardsSeen = 0;
  int dueNow = 0;
  int learned = 0;
  int recentAnswers = 0;
  int recentRight = 0;
  // The retention of the last kRecentDays days by the kind of test, multiple choice first.
  std::array<Retention, 2> recentRetention{};
  int streak = 0;  // days in a row with an answer, up to today (or yesterday)
  // The share right on each of the last kRecentDays days, today last; nothing on a day without
  // answers.
  std::vector<std::optional<double>> recentShare;
};

// The days in a row, ending today or yesterday, on which there was an answer.
int dayStreak(const std::set<std::int64_t>& days, std::int64_t today);

// Day by day for the picture: answers and the share right from the first answer's day (a year
// at most) to today, cards learned at the end of each of those days, and the cards coming due
// on each of the next kForecastDays days (today holding those overdue); learned and due count the
// live cards.
struct ProgressSeries {
  std::int64_t firstDay = 0;
  std::int64_t today = 0;
  std::vector<int> answers;
  std::vector<std::optional<double>> share;
  std::vector<int> learned;
  std::vector<int> forecast;
  // The day of the record's first answer, when that is before the series' first day.
  std::optional<std::int64_t> recordStart;
};

// The figures taken answer by answer, so that a record of any length is read in the memory of
// its cards and of the days shown, not of its answers.
class ProgressTally {
 public:
  explicit ProgressTally(ProgressBasis basis);
  // One answer, in the order given. Answers count as given, in their list, for a pair no
  // longer in it too; a list the basis does not hold counts none.
  void add(const AnswerEntry& answer);
  // One entry per list, by number, and the total last.
  std::vector<ListProgress> figures() const;
  ProgressSeries series() const;

 private:
  struct Answers {
    std::set<std::int64_t> days;
    std::array<int, kRecentDays> asked{};
    std::array<int, kRecentDays> right{};
    std::array<Retention, 2> retention{};
  };
  // A card's schedule replayed from its answers, which tells the phase each answer met.
  struct Replay {
    CardSchedule schedule;
    bool learned = false;
  };
  void count(Answers& answers, const AnswerEntry& answer, std::int64_t day, bool review);

  ProgressBasis basis_;
  std::int64_t today_ = 0;
  std::set<std::int64_t> liveIds_;
  std::map<int, Answers> byList_;
  Answers total_;
  std::unordered_map<std::int64_t, Replay> replays_;
  std::optional<std::int64_t> firstAnswerDay_;
  // By day from today - kSeriesDays (which holds every earlier day) to today.
  std::vector<int> dayAnswers_;
  std::vector<int> dayRight_;
  std::vector<int> dayLearnedChange_;
};

// The figures and the series of all the answers at once.
std::vector<ListProgress> progressOf(const ProgressInput& input);
ProgressSeries progressSeriesOf(const ProgressInput& input);

}  // namespace quillow
