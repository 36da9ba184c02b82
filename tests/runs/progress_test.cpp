// Progress from the record: the figures per list and in total, the day streak, the series of
// the picture, the text and tab-separated tables, the picture files, and the record commands'
// command line.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "console/host_files.h"
#include "console/utf8_codec.h"
#include "harness.h"
#include "plot/picture_file.h"
#include "progress/progress_command.h"
#include "progress/progress_figures.h"
#include "progress/progress_plot.h"
#include "quillow_binary.h"
#include "record/record_time.h"
#include "sample_record.h"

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
  // "gone" is no longer in list 1: its card and answers count nowhere.
  input.cards = {card(1, 1, "yes", 30.0, kNow + 20 * kDay), card(2, 1, "no", 2.0, kNow - 60),
                 card(3, 2, "sun", 21.0, kNow + 3 * kDay), card(4, 1, "gone", 40.0, kNow - kDay)};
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
            "list\tpairs\tseen\tdue\tlearned\tanswers_30d\tright_30d\tstreak\n"
            "1\t3\t2\t1\t1\t4\t0.5000\t3\n"
            "2\t1\t1\t0\t1\t1\t1.0000\t1\n"
            "total\t4\t3\t1\t2\t5\t0.6000\t3\n");
  const std::string text = progressText(figures, false, false);
  EXPECT_NE(text.find("1           3      2      1        1        4    50%       3\n"),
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
  } cases[] = {{0, 30}, {80, 18}, {100, 30}, {69, 7}, {68, 0}, {40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string text = progressText(figures, false, true, c.width);
    std::istringstream lines(text);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));  // the header
    ASSERT_TRUE(std::getline(lines, line));  // list 1
    const std::u32string row = codePointsOf(line);
    ASSERT_GE(row.size(), 60u);
    EXPECT_EQ(row.size(), c.days == 0 ? 60u : 62 + c.days) << line;
    if (c.days > 0) {
      EXPECT_EQ(row.substr(row.size() - 3), U"\u2581\u2588\u2581") << "today last";
    }
    if (c.width >= 60) {
      for (std::istringstream all(text); std::getline(all, line);)
        EXPECT_LE(codePointsOf(line).size(), static_cast<std::size_t>(c.width)) << line;
    }
  }
}

TEST(Progress, ThePictureIsWrittenAsPngOrSvg) {
  testing::TempFolder folder;
  sample::SampleShape shape;
  shape.end = kNow;
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  for (const char* name : {"progress.png", "progress.svg"}) {
    const testing::Ran ran = testing::runQuillowBinary(folder, {"progress", "--plot", name},
                                                       {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string bytes = folder.read(name);
    if (std::string(name).ends_with(".png")) {
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    } else {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      EXPECT_NE(bytes.find("glyph"), std::string::npos) << "the axes and legend have their text";
    }
    EXPECT_GT(bytes.size(), 10000u) << name;
  }
  const testing::Ran refused =
      testing::runQuillowBinary(folder, {"progress", "--plot", "no-such/p.png"});
  EXPECT_EQ(refused.status, 74);
  EXPECT_NE(refused.err.find("cannot draw no-such/p.png"), std::string::npos) << refused.err;
}

TEST(Progress, APictureThatExistsIsKeptUnlessReplaceIsGiven) {
  testing::TempFolder folder;
  sample::SampleShape shape;
  shape.end = kNow;
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  folder.write("photo.png", "the learner's photo");
  const testing::Ran kept = testing::runQuillowBinary(folder, {"progress", "--plot", "photo.png"},
                                                      {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
  EXPECT_EQ(kept.status, 65);
  EXPECT_EQ(kept.err, "quillow: photo.png exists; --replace writes over it.\n");
  EXPECT_EQ(folder.read("photo.png"), "the learner's photo");
  const testing::Ran replaced =
      testing::runQuillowBinary(folder, {"progress", "--plot", "photo.png", "--replace"},
                                {"QUILLOW_NOW=2027-03-01T12:00:00Z"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(folder.read("photo.png").substr(1, 3), "PNG");
}

TEST(Progress, APictureFileWrittenWithoutReplaceIsNotWrittenOver) {
  testing::TempFolder folder;
  PosixHostFiles files(folder.path().string());
  const std::string path = (folder.path() / "p.svg").string();
  EXPECT_EQ(writePictureFile(files, path, "<svg/>", 0644, false), "");
  EXPECT_EQ(folder.read("p.svg"), "<svg/>");
  EXPECT_EQ(writePictureFile(files, path, "<svg>2</svg>", 0644, false), path + ": exists");
  EXPECT_EQ(folder.read("p.svg"), "<svg/>");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"p.svg"}) << "no scratch file left";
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
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"progress", "--plot", "p.gif"},
                                             {"progress", "--format", "csv"},
                                             {"due", "--plot", "x.png"}}) {
    EXPECT_EQ(parseCommandLine(wrong, "v").kind, CommandKind::UsageError) << wrong[1];
  }
}

}  // namespace
}  // namespace quillow
