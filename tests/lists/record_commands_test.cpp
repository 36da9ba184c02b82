// The record's commands over a real folder: only live cards are due anywhere, a review held to
// a range of lists, the history in the order given with each answer's card, replayable into
// the due cards, tab-separated fields escaped, and what an import over a list does to its cards.
#include "reviews/record_commands.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <sstream>

#include "exchange_fixture.h"
#include "frontends/record_command_run.h"
#include "progress/progress_command.h"
#include "record/record_time.h"
#include "reviews/review_choice.h"
#include "schedule/schedule_names.h"
#include "tester_harness.h"

namespace quillow {
namespace {

using testing::listFile;
using testing::russian;

constexpr std::int64_t kDay = 86400;
const std::int64_t kNow = *parseIsoUtc("2027-03-01T12:00:00Z");

CardKey keyOf(int list, const WordPair& pair,
              CardDirection direction = CardDirection::EnglishToRussian) {
  return CardKey{list, pair.english, pair.russian, direction};
}

void answer(ReviewRecord& record, const CardKey& key, std::int64_t time, bool right = true,
            AnswerTest test = AnswerTest::Typed) {
  ASSERT_TRUE(record.recordAnswer(AnswerEntry{time, key, test, right, ratingOf(test, right)}))
      << record.problem();
}

std::vector<std::vector<std::string>> rowsOf(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    rows.push_back(fields);
  }
  return rows;
}

struct RecordFolder : testing::ListsFolder {
  ReviewRecord record;
  RecordFolder() : record(folder.path().string(), RecordClock(kNow)) {}
  std::string due(bool all, std::optional<int> list = std::nullopt) {
    ListPairs pairs(console);
    std::ostringstream out;
    EXPECT_EQ(printDue(record, pairs, list, all, kNow, out, report), CommandStatus::Done);
    return out.str();
  }
  std::string history(std::optional<int> list = std::nullopt) {
    std::ostringstream out;
    EXPECT_EQ(printHistory(record, list, out, report), CommandStatus::Done);
    return out.str();
  }
};

// A card is live while its pair is in its list: one taken out by an edit, and every card of a
// list whose file is gone, are due in no command and count in no progress figure.
TEST(LiveCards, APairNoLongerInItsListIsDueInNoCommand) {
  RecordFolder run;
  const WordPair yes{"yes", russian("да")}, gone{"gone", russian("нет")},
      cat{"cat", russian("кот")};
  run.folder.write("RUSS1.DAT", listFile({yes}));  // "gone" was edited out of list 1
  // List 2, which held "cat", has no file any more.
  for (const CardKey& key : {keyOf(1, yes), keyOf(1, gone), keyOf(2, cat)})
    answer(run.record, key, kNow - 20 * kDay);
  for (const bool all : {false, true}) {
    const auto rows = rowsOf(run.due(all));
    ASSERT_EQ(rows.size(), 2u) << run.due(all);
    EXPECT_EQ(rows[1][3], "yes");
  }
  ListPairs pairs(run.console);
  const ReviewChoice choice = chooseReview(run.record, pairs, kNow);
  ASSERT_EQ(choice.pairs.size(), 1u);
  EXPECT_EQ(choice.pairs[0].pair.english, "yes");
  EXPECT_EQ(duePairCount(run.record, pairs, kNow), 1);
  const std::vector<ListProgress> figures =
      progressTally(run.console, run.record, std::nullopt).figures();
  EXPECT_EQ(figures.back().cardsSeen, 1);
  EXPECT_EQ(figures.back().dueNow, 1);
  EXPECT_EQ(figures.back().recentAnswers, 3) << "answers count as given";
  EXPECT_EQ(progressTally(run.console, run.record, std::nullopt).series().forecast[0], 1);
}

// `review FIRST LAST` asks only the cards of those lists; a review that leaves due pairs out
// says so, and counts what is still due.
TEST(ReviewRange, AReviewIsHeldToItsListsAndKnowsWhatItLeftOut) {
  RecordFolder run;
  std::vector<WordPair> many;
  for (int k = 0; k < 150; ++k) many.push_back({"word" + std::to_string(k), russian("да")});
  const std::vector<WordPair> more(many.begin(), many.begin() + 51);
  run.folder.write("RUSS1.DAT", listFile(many));
  run.folder.write("RUSS2.DAT", listFile(more));
  run.folder.write("RUSS3.DAT", listFile({{"cat", russian("кот")}}));
  ASSERT_TRUE(run.record.beginBatch());
  for (const WordPair& pair : many) answer(run.record, keyOf(1, pair), kNow - 30 * kDay);
  for (const WordPair& pair : more) answer(run.record, keyOf(2, pair), kNow - 20 * kDay);
  answer(run.record, keyOf(3, {"cat", russian("кот")}), kNow - 10 * kDay);
  ASSERT_TRUE(run.record.endBatch());
  const struct {
    ListRange range;
    std::size_t pairs;
    bool moreDue;
    int duePairs;
  } cases[] = {{{1, 999}, 200, true, 202},
               {{1, 2}, 200, true, 201},
               {{2, 3}, 52, false, 52},
               {{3, 3}, 1, false, 1},
               {{4, 9}, 0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.range.first) + " to " + std::to_string(c.range.last));
    ListPairs pairs(run.console);
    const ReviewChoice choice = chooseReview(run.record, pairs, kNow, c.range);
    EXPECT_EQ(choice.pairs.size(), c.pairs);
    EXPECT_EQ(choice.moreDue, c.moreDue);
    for (const ReviewPair& pair : choice.pairs) EXPECT_TRUE(c.range.holds(pair.list));
    EXPECT_EQ(duePairCount(run.record, pairs, kNow, c.range), c.duePairs);
  }
}

// The review command as it starts: its range read and checked, a line when nothing is due in
// it, and on leaving a review that left pairs out, how many are still due.
TEST(ReviewRange, TheReviewCommandTakesItsRangeAndSaysWhatIsStillDueOnLeaving) {
  testing::TempFolder folder;
  const std::string path = folder.path().string();
  std::vector<WordPair> many;
  for (int k = 0; k < 201; ++k) many.push_back({"w" + std::to_string(k), russian("да")});
  folder.write("RUSS1.DAT", listFile({many.begin(), many.begin() + 150}));
  folder.write("RUSS2.DAT", listFile({many.begin() + 150, many.end()}));
  {
    ReviewRecord record(path, RecordClock());
    const std::int64_t then = std::time(nullptr) - 30 * kDay;
    ASSERT_TRUE(record.beginBatch());
    for (int k = 0; k < 201; ++k) answer(record, keyOf(k < 150 ? 1 : 2, many[k]), then);
    ASSERT_TRUE(record.endBatch());
  }
  const struct {
    std::vector<std::string> arguments;
    bool started;
    int status;
    int pairs;
    bool moreDue;
    std::string said;
  } cases[] = {
      {{"review"}, true, 0, 200, true, "201 pairs are still due: 'quillow review' asks the next"},
      {{"review", "2"}, true, 0, 51, false, ""},
      {{"review", "1", "1"}, true, 0, 150, false, ""},
      {{"review", "3", "9"}, false, 0, 0, false, "Nothing is due in lists 3 to 9: no card"},
      {{"review", "2", "1"}, false, 64, 0, false, ""},
      {{"review", "0"}, false, 64, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "all");
    const CommandLine line = parseCommandLine(c.arguments, "v");
    int status = 0;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const std::optional<RunRequest> request = programRunRequest(line, path, status);
    if (request) reportDueLeft(line, path, *request, std::cout);
    std::cout.flush();
    const std::string said = ::testing::internal::GetCapturedStdout();
    const std::string complaint = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(request.has_value(), c.started) << said << complaint;
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(complaint.empty(), c.status == 0) << complaint;
    if (request) {
      EXPECT_EQ(request->review.pairs.wordCount, c.pairs);
      EXPECT_EQ(request->moreDue, c.moreDue);
    }
    EXPECT_EQ(said.empty(), c.said.empty()) << said;
    if (!c.said.empty()) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
  }
}

// The history is in the order the answers were given, a clock set back included, and names
// each answer's card by the key `due` gives it, kept when an edit moves the pair: replayed card
// by card through the scheduler, it gives `due --all` exactly.
TEST(ReplayableHistory, TheHistoryReplayedCardByCardGivesTheDueCards) {
  RecordFolder run;
  const WordPair yes{"yes", russian("да")}, no{"no", russian("нет")}, not_{"not", russian("нет")};
  const std::int64_t start = kNow - 40 * kDay;
  const struct {
    CardKey key;
    std::int64_t time;
    bool right;
    AnswerTest test;
  } given[] = {
      {keyOf(1, yes), start, true, AnswerTest::Choice},
      {keyOf(1, no), start + 60, false, AnswerTest::Typed},
      {keyOf(1, yes), start + 600, true, AnswerTest::Choice},
      {keyOf(1, no, CardDirection::RussianToEnglish), start + 700, true, AnswerTest::Typed},
      {keyOf(1, yes), start + 5 * kDay, true, AnswerTest::Typed},
      {keyOf(1, yes), start + 2 * kDay, false, AnswerTest::Choice},  // the clock set back
      {keyOf(1, no), start + 3 * kDay, true, AnswerTest::Typed},
      {keyOf(1, yes), start + 9 * kDay, true, AnswerTest::Choice},
  };
  for (const auto& g : given) answer(run.record, g.key, g.time, g.right, g.test);
  // An edit changes "no" into "not": its cards, with their history, move with it.
  ASSERT_TRUE(run.record.moveCards(1, no.english, no.russian, not_.english, not_.russian));
  answer(run.record, keyOf(1, not_), start + 12 * kDay);
  run.folder.write("RUSS1.DAT", listFile({yes, not_}));

  const auto history = rowsOf(run.history());
  ASSERT_EQ(history.size(), std::size(given) + 2);
  EXPECT_EQ(history[0], (std::vector<std::string>{"time", "list", "direction", "english", "russian",
                                                  "test", "answer", "rating", "card"}));
  for (std::size_t k = 0; k < std::size(given); ++k)
    EXPECT_EQ(history[k + 1][0], isoUtc(given[k].time)) << "answer " << k;
  EXPECT_EQ(history[2][8], history.back()[8]) << "the moved pair keeps its card";

  std::map<std::string, CardSchedule> replayed;
  for (std::size_t k = 1; k < history.size(); ++k) {
    const auto& row = history[k];
    const Rating rating = row[7] == "again"  ? Rating::Again
                          : row[7] == "hard" ? Rating::Hard
                                             : Rating::Good;
    replayed[row[8]] = scheduleAnswer(replayed[row[8]], rating, *parseIsoUtc(row[0]));
  }
  const auto due = rowsOf(run.due(true));
  ASSERT_EQ(due.size(), replayed.size() + 1) << run.due(true);
  EXPECT_EQ(due[0].back(), "card");
  for (std::size_t k = 1; k < due.size(); ++k) {
    const auto& row = due[k];
    ASSERT_EQ(replayed.count(row[8]), 1u) << row[8];
    const CardSchedule& card = replayed[row[8]];
    EXPECT_EQ(row[0], isoUtc(card.due)) << "card " << row[8];
    EXPECT_EQ(row[5], phaseName(card.phase)) << "card " << row[8];
    EXPECT_NEAR(std::stod(row[6]), card.stability, 5e-5) << "card " << row[8];
  }
}

// A field holding a tab, a line break or a backslash stays one field of one line. A list
// edited by hand can hold a tab and a backslash; an answer's field may hold any byte.
TEST(TabSeparatedOutput, FieldsWithTabsLineBreaksAndBackslashesAreEscaped) {
  RecordFolder run;
  const WordPair inList{"a\tb\\c", russian("да")};
  const WordPair odd{"a\tb\\c\nd\re", russian("да")};
  run.folder.write("RUSS1.DAT", listFile({inList}));
  answer(run.record, keyOf(1, inList), kNow - 10 * kDay);
  answer(run.record, keyOf(1, odd), kNow - 9 * kDay);
  const auto due = rowsOf(run.due(true));
  ASSERT_EQ(due.size(), 2u) << run.due(true);
  ASSERT_EQ(due[1].size(), due[0].size());
  EXPECT_EQ(due[1][3], "a\\tb\\\\c");
  const auto history = rowsOf(run.history());
  ASSERT_EQ(history.size(), 3u) << run.history();
  for (const auto& row : history) EXPECT_EQ(row.size(), history[0].size());
  EXPECT_EQ(history[1][3], "a\\tb\\\\c");
  EXPECT_EQ(history[2][3], "a\\tb\\\\c\\nd\\re");
  EXPECT_EQ(tsvField("plain да"), "plain да");
}

// import --replace over a list with a record says how many of its scheduled pairs kept their
// schedules and how many left it; without a record, or over a new list, it says nothing of it.
TEST(ImportSchedules, AnImportOverAListSaysWhatBecameOfItsCards) {
  RecordFolder run;
  const WordPair yes{"yes", russian("да")}, no{"no", russian("нет")}, cat{"cat", russian("кот")};
  run.folder.write("RUSS1.DAT", listFile({yes, no, cat}));
  for (const WordPair& pair : {yes, no}) {
    answer(run.record, keyOf(1, pair), kNow - 10 * kDay);
    answer(run.record, keyOf(1, pair, CardDirection::RussianToEnglish), kNow - 10 * kDay);
  }
  ImportRequest replace;
  replace.replace = true;
  ASSERT_EQ(run.importWritten("new.tsv", "yes\tда\nnot\tнет\ncat\tкот\n", "1", replace),
            CommandStatus::Done)
      << run.report.str();
  EXPECT_NE(
      run.report.str().find(
          "List 1: 1 pair kept its schedule, 1 pair left the schedule (its history stays).\n"),
      std::string::npos)
      << run.report.str();
  run.report.str("");
  ASSERT_EQ(run.importWritten("other.tsv", "sun\tдом\n", "2"), CommandStatus::Done);
  EXPECT_EQ(run.report.str().find("schedule"), std::string::npos) << run.report.str();
}

// A damaged record met by an import over a list is set aside as a start would, and said so; the
// import itself goes on.
TEST(ImportSchedules, ADamagedRecordIsSetAsideAndTheImportGoesOn) {
  testing::ListsFolder run;
  run.folder.write("RUSS1.DAT", listFile({{"yes", russian("да")}}));
  run.folder.write(kRecordFileName, std::string(6000, '\x55'));
  ImportRequest replace;
  replace.replace = true;
  ASSERT_EQ(run.importWritten("new.tsv", "no\tнет\n", "1", replace), CommandStatus::Done)
      << run.report.str();
  EXPECT_NE(run.report.str().find("Quillow found its review record QUILLOW.DB damaged, set it "
                                  "aside as QUILLOW-DAMAGED-"),
            std::string::npos)
      << run.report.str();
  EXPECT_EQ(run.report.str().find("schedule"), std::string::npos) << run.report.str();
  EXPECT_EQ(run.folder.read("RUSS1.DAT"), listFile({{"no", russian("нет")}}));
}

}  // namespace
}  // namespace quillow
