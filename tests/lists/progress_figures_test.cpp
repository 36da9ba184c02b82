// Progress from the record: the figures per list and in total, the day streak, the retention
// of reviews, the series of the picture, the text and tab-separated tables, the figures of a
// record streamed from its folder, and the record commands' command line.
#include "progress/progress_figures.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "console/utf8_codec.h"
#include "harness.h"
#include "progress/progress_command.h"
#include "record/record_time.h"

namespace quillow {
namespace {

constexpr std::int64_t kDay = 86400;
const std::int64_t kNow = *parseIsoUtc("2027-03-01T12:00:00Z");

std::int64_t utcDay(std::int64_t seconds) {
  return seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
}

TEST(Progress, DayStreaksEndTodayOrYesterday) {
  const struct {
    std::set<std::int64_t> days;
    int streak;
  } cases[] = {{{}, 0},        {{10}, 1},           {{9}, 1}, {{8}, 0}, {{8, 9, 10}, 3},
               {{6, 7, 9}, 1}, {{5, 6, 7, 8, 9}, 5}};
  for (const auto& c : cases) EXPECT_EQ(dayStreak(c.days, 10), c.streak) << c.days.size();
}

CardEntry card(std::int64_t id, int list, const std::string& english, double stability,
               std::int64_t due) {
  CardEntry entry;
  entry.id = id;
  entry.key = CardKey{list, english, "da", CardDirection::EnglishToRussian};
  entry.schedule.phase = CardPhase::Review;
  entry.schedule.stability = stability;
  entry.schedule.due = due;
  return entry;
}

AnswerEntry answer(std::int64_t card, int list, const std::string& english, std::int64_t time,
                   bool right, double stability) {
  AnswerEntry entry;
  entry.time = time;
  entry.card = CardKey{list, english, "da", CardDirection::EnglishToRussian};
  entry.right = right;
  entry.cardId = card;
  entry.stability = stability;
  return entry;
}

ProgressInput twoLists() {
  ProgressInput input;
  input.now = kNow;
  input.dayOf = utcDay;
  input.lists[1] = {{"yes", "da"}, {"no", "da"}, {"cat", "da"}};
  input.lists[2] = {{"sun", "da"}};
  // "gone" is no longer in list 1: its card is not live, and its answer counts as given.
  input.cards = {card(1, 1, "yes", 30.0, kNow + 20 * kDay), card(2, 1, "no", 2.0, kNow - 60),
                 card(3, 2, "sun", 21.0, kNow + 3 * kDay)};
  input.answers = {answer(1, 1, "yes", kNow - 40 * kDay, true, 25.0),  // before the 30 days
                   answer(2, 1, "no", kNow - 2 * kDay, false, 1.0),
                   answer(1, 1, "yes", kNow - 1 * kDay, true, 30.0),
                   answer(2, 1, "no", kNow - 1 * kDay, true, 2.0),
                   answer(3, 2, "sun", kNow - 60, true, 21.0),
                   answer(4, 1, "gone", kNow - 60, false, 40.0)};
  return input;
}

// Cards count while their pairs are in their lists; answers count as given, in their list.
TEST(Progress, FiguresPerListAndInTotalCountTheCardsOfThePairsTheListsHold) {
  const std::vector<ListProgress> figures = progressOf(twoLists());
  ASSERT_EQ(figures.size(), 3u);
  const struct {
    std::optional<int> list;
    int pairs, seen, due, learned, answers, right, streak;
  } expected[] = {
      {1, 3, 2, 1, 1, 4, 2, 3}, {2, 1, 1, 0, 1, 1, 1, 1}, {std::nullopt, 4, 3, 1, 2, 5, 3, 3}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const ListProgress& got = figures[k];
    EXPECT_EQ(got.list, expected[k].list);
    EXPECT_EQ(got.pairs, expected[k].pairs);
    EXPECT_EQ(got.cardsSeen, expected[k].seen);
    EXPECT_EQ(got.dueNow, expected[k].due);
    EXPECT_EQ(got.learned, expected[k].learned);
    EXPECT_EQ(got.recentAnswers, expected[k].answers);
    EXPECT_EQ(got.recentRight, expected[k].right);
    EXPECT_EQ(got.streak, expected[k].streak);
  }
  // The chart of list 1: wrong the day before yesterday, all right yesterday, wrong today.
  const auto& share = figures[0].recentShare;
  ASSERT_EQ(share.size(), 30u);
  EXPECT_FALSE(share[26].has_value());
  EXPECT_DOUBLE_EQ(*share[29], 0.0);
  EXPECT_DOUBLE_EQ(*share[28], 1.0);
  EXPECT_DOUBLE_EQ(*share[27], 0.0);
}

TEST(Progress, TheSeriesCountAnswersLearnedCardsAndTheCardsComingDue) {
  const ProgressSeries series = progressSeriesOf(twoLists());
  EXPECT_EQ(series.today, utcDay(kNow));
  EXPECT_EQ(series.firstDay, utcDay(kNow) - 40);
  ASSERT_EQ(series.answers.size(), 41u);
  EXPECT_EQ(series.answers[0], 1);
  EXPECT_EQ(series.answers[40], 2);
  EXPECT_DOUBLE_EQ(*series.share[40], 0.5);
  EXPECT_EQ(series.learned[0], 1);  // "yes" at 25 days
  EXPECT_EQ(series.learned[39], 1);
  EXPECT_EQ(series.learned[40], 2);  // and "sun" today
  ASSERT_EQ(series.forecast.size(), 30u);
  EXPECT_EQ(series.forecast[0], 1);  // "no", overdue
  EXPECT_EQ(series.forecast[3], 1);
  EXPECT_EQ(series.forecast[20], 1);
}

TEST(Progress, TextAndTabSeparatedTables) {
  const std::vector<ListProgress> figures = progressOf(twoLists());
  EXPECT_EQ(progressText(figures, true, false),
            "list\tpairs\tseen\tdue\tlearned\tanswers_30d\tright_30d\tstreak"
            "\treviews_choice_30d\tretention_choice_30d\treviews_typed_30d\tretention_typed_30d\n"
            "1\t3\t2\t1\t1\t4\t0.5000\t3\t0\t\t0\t\n"
            "2\t1\t1\t0\t1\t1\t1.0000\t1\t0\t\t0\t\n"
            "total\t4\t3\t1\t2\t5\t0.6000\t3\t0\t\t0\t\n");
  const std::string text = progressText(figures, false, false);
  EXPECT_NE(
      text.find("1           3      2      1        1        4    50%       3       -      -\n"),
      std::string::npos)
      << text;
  EXPECT_EQ(text.find("\u2588"), std::string::npos) << "no chart when not a terminal";
  const std::string chart = progressText(figures, false, true);
  EXPECT_NE(chart.find("\u00b7\u2581\u2588\u2581\n"), std::string::npos) << chart;
}

// The chart beside a row shows the last days that fit in the terminal's width; none where not
// a week fits; every day where the width is not known.
TEST(Progress, TheChartFitsTheTerminalsWidth) {
  const std::vector<ListProgress> figures = progressOf(twoLists());
  const struct {
    int width;
    std::size_t days;  // the chart's cells on list 1's row
  } cases[] = {{0, 30}, {80, 0}, {100, 23}, {84, 7}, {83, 0}, {120, 30}, {40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string text = progressText(figures, false, true, c.width);
    std::istringstream lines(text);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));  // the header
    ASSERT_TRUE(std::getline(lines, line));  // list 1
    const std::u32string row = codePointsOf(line);
    ASSERT_GE(row.size(), 75u);
    EXPECT_EQ(row.size(), c.days == 0 ? 75u : 77 + c.days) << line;
    if (c.days > 0) {
      EXPECT_EQ(row.substr(row.size() - 3), U"\u2581\u2588\u2581") << "today last";
    }
    if (c.width >= 75) {
      for (std::istringstream all(text); std::getline(all, line);)
        EXPECT_LE(codePointsOf(line).size(), static_cast<std::size_t>(c.width)) << line;
    }
  }
}

// The answers a card met in review state (past its learning steps), by the kind of test: the
// learning steps and the answers before the 30 days do not count.
TEST(Progress, RetentionCountsTheReviewsOfCardsPastTheirSteps) {
  ProgressInput input;
  input.now = kNow;
  input.dayOf = utcDay;
  input.lists[1] = {{"yes", "da"}, {"no", "da"}};
  auto answers = [&](std::int64_t id, const std::string& english, std::int64_t from,
                     std::vector<std::pair<AnswerTest, bool>> given) {
    CardSchedule card;
    std::int64_t time = from;
    for (const auto& [test, right] : given) {
      AnswerEntry entry;
      entry.time = time;
      entry.card = CardKey{1, english, "da", CardDirection::EnglishToRussian};
      entry.test = test;
      entry.right = right;
      entry.rating = ratingOf(test, right);
      entry.cardId = id;
      card = scheduleAnswer(card, entry.rating, time);
      entry.stability = card.stability;
      input.answers.push_back(entry);
      time = card.due;
    }
  };
  const auto choice = AnswerTest::Choice;
  const auto typed = AnswerTest::Typed;
  // Two steps, then a right and a wrong review by choice, a right typed one, then relearning.
  answers(1, "yes", kNow - 25 * kDay,
          {{typed, true},
           {choice, true},
           {choice, true},
           {choice, false},
           {typed, true},
           {typed, true},
           {typed, true}});
  // Reviews long ago only: none counts.
  answers(2, "no", kNow - 200 * kDay, {{typed, true}, {typed, true}, {typed, false}});
  const std::vector<ListProgress> figures = progressOf(input);
  for (const ListProgress& entry : figures) {
    SCOPED_TRACE(entry.list.value_or(0));
    EXPECT_EQ(entry.recentRetention[0].reviews, 2);
    EXPECT_EQ(entry.recentRetention[0].right, 1);
    EXPECT_GE(entry.recentRetention[1].reviews, 1);
    EXPECT_EQ(entry.recentRetention[1].right, entry.recentRetention[1].reviews);
  }
  const std::string tsv = progressText(figures, true, false);
  EXPECT_NE(tsv.find("\t2\t0.5000\t"), std::string::npos) << tsv;
  EXPECT_NE(progressText(figures, false, false).find("    50%   100%"), std::string::npos)
      << progressText(figures, false, false);
}

// Answers come in the order given, which a clock set back makes other than the order of their
// times: the series starts at the earliest day whatever comes first, and a record longer than
// the series says where it starts.
TEST(Progress, TheSeriesStartsAtTheEarliestAnswerInWhateverOrderGiven) {
  ProgressInput input = twoLists();
  std::swap(input.answers.front(), input.answers.back());
  EXPECT_EQ(progressSeriesOf(input).firstDay, utcDay(kNow) - 40);
  EXPECT_FALSE(progressSeriesOf(input).recordStart.has_value());
  input.answers.push_back(input.answers.front());
  input.answers.back().time = kNow - 500 * kDay;
  const ProgressSeries series = progressSeriesOf(input);
  EXPECT_EQ(series.firstDay, utcDay(kNow) - 365);
  EXPECT_EQ(series.answers.size(), 366u);
  EXPECT_EQ(series.recordStart, utcDay(kNow) - 500);
}

TEST(Progress, TheRecordCommandsOnTheCommandLine) {
  const struct {
    std::vector<std::string> arguments;
    CommandKind kind;
    std::optional<std::string> list;
    bool all;
    std::optional<std::string> plot;
    bool tsv;
  } cases[] = {
      {{"review"}, CommandKind::Review, std::nullopt, false, std::nullopt, false},
      {{"due"}, CommandKind::Due, std::nullopt, false, std::nullopt, false},
      {{"due", "--all", "7"}, CommandKind::Due, "7", true, std::nullopt, false},
      {{"history", "3"}, CommandKind::History, "3", false, std::nullopt, false},
      {{"progress", "--format", "tsv"},
       CommandKind::Progress,
       std::nullopt,
       false,
       std::nullopt,
       true},
      {{"progress", "2", "--plot", "p.svg"}, CommandKind::Progress, "2", false, "p.svg", false},
      {{"progress", "--plot", "Week.PNG"},
       CommandKind::Progress,
       std::nullopt,
       false,
       "Week.PNG",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const CommandLine line = parseCommandLine(c.arguments, "v");
    EXPECT_EQ(line.kind, c.kind) << line.text;
    EXPECT_EQ(line.recordRequest.numberText, c.list);
    EXPECT_EQ(line.recordRequest.all, c.all);
    EXPECT_EQ(line.recordRequest.plotFile, c.plot);
    EXPECT_EQ(line.recordRequest.tsv, c.tsv);
  }
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> first, last;
  } reviews[] = {{{"review"}, std::nullopt, std::nullopt},
                 {{"review", "4"}, "4", std::nullopt},
                 {{"review", "3", "12"}, "3", "12"}};
  for (const auto& c : reviews) {
    const CommandLine line = parseCommandLine(c.arguments, "v");
    EXPECT_EQ(line.kind, CommandKind::Review) << line.text;
    EXPECT_EQ(line.recordRequest.numberText, c.first) << c.arguments.size();
    EXPECT_EQ(line.recordRequest.lastText, c.last) << c.arguments.size();
  }
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"review", "1", "2", "3"},
                                             {"progress", "--plot", "p.gif"},
                                             {"progress", "--plot", ".png"},
                                             {"progress", "--plot", "pictures/.SVG"},
                                             {"progress", "--format", "csv"},
                                             {"due", "--plot", "x.png"}}) {
    EXPECT_EQ(parseCommandLine(wrong, "v").kind, CommandKind::UsageError) << wrong.back();
  }
}

}  // namespace
}  // namespace quillow
