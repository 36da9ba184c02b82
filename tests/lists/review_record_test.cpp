// The review record in the program: every answer of a test, a retest and a review is in the
// history as given; a review asks exactly the due cards per direction; an edit moves a pair's
// cards; the ratings, the record's schema and a damaged record set aside.
#include "record/review_record.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <sstream>

#include "app/review_start.h"
#include "console_fixture.h"
#include "frontends/headless_display.h"
#include "harness.h"
#include "list_screens.h"
#include "progress/progress_command.h"
#include "record/record_time.h"
#include "record_pairs.h"
#include "reviews/record_commands.h"
#include "reviews/scheduled_pairs.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

RunRequest recorded(const TempFolder& folder, std::int64_t start = kRecordStart) {
  return RunRequest{folder.path().string(), RecordClock(start), {}};
}

CardDirection directionOf(const AskedQuestion& question) {
  return question.englishPrompt ? CardDirection::EnglishToRussian : CardDirection::RussianToEnglish;
}

TEST(ReviewRecord, RatingsOfTheAnswers) {
  const struct {
    AnswerTest test;
    bool right;
    Rating rating;
  } cases[] = {{AnswerTest::Choice, false, Rating::Again},
               {AnswerTest::Typed, false, Rating::Again},
               {AnswerTest::Choice, true, Rating::Good},
               {AnswerTest::Typed, true, Rating::Good}};
  for (const auto& c : cases) EXPECT_EQ(ratingOf(c.test, c.right), c.rating);
}

// A multiple-choice test, a typed one and the retest of the missed pairs, with right and
// wrong answers: the history holds exactly those answers in order, and each card the state
// its answers give.
TEST(ReviewRecord, EveryAnswerOfATestAndARetestIsInTheHistoryAsGiven) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  std::vector<AskedQuestion> asked;
  std::vector<AnswerTest> tests;
  for (const char* kind : {"1", "2"}) {
    TesterRun run(folder);
    TestUser user(pairs);
    int n = 0;
    user.answerRight = [&n](const AskedQuestion&) { return n++ % 3 != 1; };
    // Both directions, then the retest of what was missed (all right now), then away.
    user.afterAllCombinations = "{Enter}3";
    user.thenAfterAllCombinations = "";
    bool retestChosen = false;
    user.elsewhere = [&retestChosen](const ScreenView& screen) {
      if (retestChosen || cellsAt(screen, 10, 25, 3) != "<1>") return std::string();
      retestChosen = true;
      return std::string("1");
    };
    run.display().user = std::ref(user);
    // The typed test's clock starts where the first test's clock cannot have reached, so that
    // the history's order by time is the order the answers were given in, however slow a run.
    run.run(std::string(kLoadList1) + kind + "1",
            recorded(folder, *kind == '1' ? kRecordStart : kRecordStart + 30));
    ASSERT_GT(user.asked.size(), 10u) << "kind " << kind << ": both directions and the retest";
    for (const AskedQuestion& question : user.asked) {
      asked.push_back(question);
      tests.push_back(*kind == '1' ? AnswerTest::Choice : AnswerTest::Typed);
    }
  }
  ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
  const std::vector<AnswerEntry> history = record.answers(std::nullopt);
  ASSERT_EQ(history.size(), asked.size());
  std::map<std::tuple<std::string, int>, CardSchedule> expected;
  for (std::size_t k = 0; k < asked.size(); ++k) {
    SCOPED_TRACE("answer " + std::to_string(k + 1) + ": " + asked[k].prompt);
    const WordPair& pair = pairOf(pairs, asked[k]);
    const AnswerEntry& row = history[k];
    EXPECT_EQ(row.card.list, 1);
    EXPECT_EQ(row.card.english, pair.english);
    EXPECT_EQ(row.card.russian, pair.russian);
    EXPECT_EQ(row.card.direction, directionOf(asked[k]));
    EXPECT_EQ(row.test, tests[k]);
    EXPECT_EQ(row.right, asked[k].answeredRight);
    EXPECT_EQ(row.rating, ratingOf(tests[k], asked[k].answeredRight));
    EXPECT_GE(row.time, kRecordStart);
    EXPECT_LT(row.time, kRecordStart + 60);
    CardSchedule& card = expected[{pair.english, static_cast<int>(row.card.direction)}];
    card = scheduleAnswer(card, row.rating, row.time);
  }
  const std::vector<CardEntry> cards = record.cards(kRecordStart, true, std::nullopt);
  ASSERT_EQ(cards.size(), expected.size());
  for (const CardEntry& card : cards) {
    const CardSchedule& want =
        expected.at({card.key.english, static_cast<int>(card.key.direction)});
    EXPECT_EQ(card.schedule.due, want.due) << card.key.english;
    EXPECT_EQ(card.schedule.phase, want.phase) << card.key.english;
    EXPECT_NEAR(card.schedule.stability, want.stability, 1e-9) << card.key.english;
  }
}

// What `quillow review` does before its window opens: the record, the lists through a console
// of their own, and the due cards chosen.
struct ReviewStart {
  PosixHostFiles files;
  HeadlessConsole lists;
  ReviewRecord record;
  std::int64_t now;
  std::ostringstream said;
  ReviewStart(const TempFolder& folder, std::int64_t at)
      : files(folder.path().string()),
        lists(files, 0),
        record(folder.path().string(), RecordClock(at)),
        now(at) {}
  bool moreDue = false;
  std::optional<ReviewSet> prepare(ListRange range = {}) {
    return prepareReview(lists.console, record, now, said, range, moreDue);
  }
};

// Answers given long ago (due now) and just now (due in days), for the review to choose from.
void answerTwice(ReviewRecord& record, const CardKey& key, std::int64_t at) {
  for (std::int64_t time : {at, at + 600}) {
    ASSERT_TRUE(record.recordAnswer(AnswerEntry{time, key, AnswerTest::Typed, true, Rating::Good}))
        << record.problem();
  }
}

struct DueCase {
  std::string english;
  bool dueThere;  // English to Russian
  bool dueBack;
};

TEST(ReviewRecord, AReviewAsksExactlyTheDueCardsInEachDirection) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile({pairs[0], pairs[1], pairs[2], pairs[3]}));
  folder.write("RUSS2.DAT", listFile({pairs[4]}));
  const std::int64_t now = kRecordStart + 30 * 86400;
  {
    ReviewRecord record(folder.path().string(), RecordClock(now));
    const DueCase cases[] = {{"cat", false, true}, {"yes", true, false}, {"no", true, true}};
    for (const DueCase& c : cases) {
      for (const CardDirection direction :
           {CardDirection::EnglishToRussian, CardDirection::RussianToEnglish}) {
        const bool due = direction == CardDirection::EnglishToRussian ? c.dueThere : c.dueBack;
        const WordPair& pair = *std::find_if(
            pairs.begin(), pairs.end(), [&](const WordPair& p) { return p.english == c.english; });
        // "cat" is the oldest due of them.
        const std::int64_t dueAt = c.english == "cat" ? now - 15 * 86400 : now - 10 * 86400;
        answerTwice(record, CardKey{1, pair.english, pair.russian, direction},
                    due ? dueAt : now - 3600);
      }
    }
    // "water" is due but in list 2; a pair no longer in its list is never due.
    answerTwice(record, CardKey{2, "water", pairs[4].russian, CardDirection::EnglishToRussian},
                now - 10 * 86400);
    answerTwice(record, CardKey{1, "gone", russian("нет"), CardDirection::EnglishToRussian},
                now - 20 * 86400);
  }
  ReviewStart start(folder, now);
  ReviewRecord& record = start.record;
  const std::optional<ReviewSet> review = start.prepare();
  ASSERT_TRUE(review.has_value()) << start.said.str();
  EXPECT_EQ(review->pairs.wordCount, 4);
  EXPECT_EQ(review->pairs.pairs[0].english, "cat")
      << "oldest due first, and \"gone\" is not in its list";

  TesterRun run(folder);
  TestUser user(pairs);
  user.afterAllCombinations = "";
  run.display().user = std::ref(user);
  RunRequest request = recorded(folder, now);
  request.review = *review;
  run.run("{Enter}22", request);  // the title; typed answers, English to Russian first

  std::multiset<std::pair<std::string, bool>> wanted = {
      {"yes", true}, {"no", true}, {"water", true}, {"no", false}, {"cat", false}};
  std::multiset<std::pair<std::string, bool>> got;
  for (const AskedQuestion& q : user.asked) got.emplace(pairOf(pairs, q).english, q.englishPrompt);
  EXPECT_EQ(got, wanted);
  EXPECT_EQ(user.allCombinationsSeen, 1);
  // Each review answer is in the record, and nothing is due any more.
  EXPECT_EQ(record.answers(std::nullopt).size(), 2 * 8 + user.asked.size());
  EXPECT_FALSE(start.prepare().has_value());
  EXPECT_NE(start.said.str().find("The next card is due at 2027-"), std::string::npos)
      << start.said.str();
}

TEST(ReviewRecord, AReviewOfFewerThanFourPairsDrawsItsChoicesFromTheirList) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  const std::int64_t now = kRecordStart + 30 * 86400;
  {
    ReviewRecord record(folder.path().string(), RecordClock(now));
    answerTwice(record, CardKey{1, "cat", pairs[2].russian, CardDirection::RussianToEnglish},
                now - 9 * 86400);
  }
  ReviewStart start(folder, now);
  const auto review = start.prepare();
  ASSERT_TRUE(review.has_value());
  TesterRun run(folder);
  TestUser user(pairs);
  user.afterAllCombinations = "";
  run.display().user = std::ref(user);
  RunRequest request = recorded(folder, now);
  request.review = *review;
  run.run("{Enter}11", request);  // multiple choice, Russian to English
  ASSERT_EQ(user.asked.size(), 1u);
  std::set<std::string> choices(user.asked[0].choices.begin(), user.asked[0].choices.end());
  EXPECT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices.count("cat"), 1u);
  for (const std::string& choice : choices) {
    EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [&](const WordPair& p) {
      return p.english == choice;
    })) << choice;
  }
}

TEST(ReviewRecord, AnEditMovesThePairsCardsToItsNewText) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile({pairs[1], pairs[2], pairs[3], pairs[4]}));
  {
    ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
    for (const auto direction : {CardDirection::EnglishToRussian, CardDirection::RussianToEnglish})
      answerTwice(record, CardKey{1, "cat", pairs[2].russian, direction}, kRecordStart - 9 * 86400);
  }
  ProgramRun program(folder);
  // Keep "no", change "cat" to "yes" = да, finish; back to the menus and out.
  program.run(kEditList1 + "kc" + "yes{Enter}{F3}a{Enter}" + "{Enter}f{Enter}{Esc}{Esc}",
              recorded(folder));
  ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
  const auto cards = record.cards(kRecordStart, true, 1);
  ASSERT_EQ(cards.size(), 2u);
  for (const CardEntry& card : cards) {
    EXPECT_EQ(card.key.english, "yes");
    EXPECT_EQ(card.key.russian, russian("да"));
    EXPECT_EQ(card.schedule.reps, 2);
  }
  // The history keeps what was asked.
  for (const AnswerEntry& answer : record.answers(1)) EXPECT_EQ(answer.card.english, "cat");
}

// import --replace keeps the cards of the pairs whose text is unchanged; the changed pair's
// cards keep their history and are never due.
TEST(ReviewRecord, AnImportOverAListKeepsTheCardsOfItsUnchangedPairs) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile({pairs[0], pairs[1]}));
  const std::int64_t now = kRecordStart + 30 * 86400;
  {
    ReviewRecord record(folder.path().string(), RecordClock(now));
    for (const WordPair& pair : {pairs[0], pairs[1]})
      answerTwice(record, CardKey{1, pair.english, pair.russian, CardDirection::EnglishToRussian},
                  now - 9 * 86400);
  }
  folder.write("new.tsv", "yes\tда\nnot\tнет\ncat\tкот\n");
  {
    PosixHostFiles files(folder.path().string());
    HeadlessConsole importing(files, 0);
    ImportRequest request;
    request.file = (folder.path() / "new.tsv").string();
    request.numberText = "1";
    request.replace = true;
    std::ostringstream report;
    ASSERT_EQ(importDeck(importing.console, request, report, scheduledPairsOf), CommandStatus::Done)
        << report.str();
    EXPECT_NE(
        report.str().find("List 1: 1 pair kept its schedule, 1 pair left the schedule (its history "
                          "stays).\n"),
        std::string::npos)
        << report.str();
  }
  ReviewStart start(folder, now);
  const auto review = start.prepare();
  ASSERT_TRUE(review.has_value()) << start.said.str();
  ASSERT_EQ(review->pairs.wordCount, 1);
  EXPECT_EQ(review->pairs.pairs[0].english, "yes");
  EXPECT_EQ(start.record.cards(now, true, 1).size(), 2u) << "the card of \"no\" is kept";
  EXPECT_EQ(start.record.answers(1).size(), 4u);
}

TEST(ReviewRecord, ADamagedRecordIsSetAsideUntouchedAndAFreshOneStarted) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not a database", std::string(4096, 'x')},
      {"a header and garbage", std::string("SQLite format 3\0", 16) + std::string(8000, '\x7f')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write(kRecordFileName, c.bytes);
    ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
    EXPECT_TRUE(record.recordAnswer(AnswerEntry{kRecordStart,
                                                CardKey{1, "yes",
                                                        "\x86"
                                                        "a"},
                                                AnswerTest::Typed, true, Rating::Good}))
        << record.problem();
    EXPECT_EQ(record.notice(),
              "Quillow found its review record QUILLOW.DB damaged, set it aside as "
              "QUILLOW-DAMAGED-20270105T102000Z.DB and started a new one.");
    EXPECT_EQ(folder.read("QUILLOW-DAMAGED-20270105T102000Z.DB"), c.bytes);
    EXPECT_EQ(record.answers(std::nullopt).size(), 1u);
  }
}

AnswerEntry answerTo(int list, const std::string& english, std::int64_t time = kRecordStart) {
  return AnswerEntry{time,
                     CardKey{list, english,
                             "\x86"
                             "a"},
                     AnswerTest::Typed, true, Rating::Good};
}

// A record of 3,000 answers whose pages past the first (the header and the schema) are
// overwritten: the bounded check at opening does not see it, the first write meets it and sets
// the record aside byte for byte, and the answer goes to a fresh record; a whole check (as
// progress runs) finds it, and progress says so.
TEST(ReviewRecord, DamagePastTheSchemaIsSetAsideWhenAWriteMeetsIt) {
  TempFolder folder;
  {
    ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
    ASSERT_TRUE(record.beginBatch());
    for (int k = 0; k < 3000; ++k)
      record.recordAnswer(answerTo(1 + k % 50, "word" + std::to_string(k)));
    ASSERT_TRUE(record.endBatch());
  }
  std::string bytes = folder.read(kRecordFileName);
  ASSERT_GT(bytes.size(), 40000u);
  for (std::size_t at = 4096; at < bytes.size(); ++at) bytes[at] = '\x5a';
  folder.write(kRecordFileName, bytes);
  {
    ReviewRecord reader(folder.path().string(), RecordClock(kRecordStart));
    EXPECT_TRUE(reader.isOpen()) << "the opening reads only the header and the schema";
    EXPECT_FALSE(reader.checkWhole());
    EXPECT_EQ(reader.problem(), "Quillow cannot read its review record QUILLOW.DB: it is damaged.");
  }
  EXPECT_TRUE(folder.read(kRecordFileName) == bytes) << "a check writes nothing";
  {
    PosixHostFiles host(folder.path().string());
    HeadlessConsole headless(host);
    ReviewRecord reader(folder.path().string(), RecordClock(kRecordStart));
    std::ostringstream out, report;
    EXPECT_EQ(runProgress(headless.console, reader, ProgressRequest{}, out, report),
              CommandStatus::FileError);
    EXPECT_EQ(report.str(), "Quillow cannot read its review record QUILLOW.DB: it is damaged.\n");
    EXPECT_EQ(out.str(), "");
  }
  ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
  EXPECT_TRUE(record.recordAnswer(answerTo(1, "yes"))) << record.problem();
  EXPECT_EQ(record.notice(),
            "Quillow found its review record QUILLOW.DB damaged, set it aside as "
            "QUILLOW-DAMAGED-20270105T102000Z.DB and started a new one.");
  EXPECT_TRUE(folder.read("QUILLOW-DAMAGED-20270105T102000Z.DB") == bytes) << "byte for byte";
  EXPECT_EQ(record.answers(std::nullopt).size(), 1u);
  EXPECT_EQ(record.lostAnswers(), 0);
}

// A record's log left without the record (a damaged record set aside by a run that was stopped
// before its log followed it) holds the last answers of that record: it is set aside byte for
// byte before a fresh record is made beside it, and the fresh record holds only what was written
// to it.
TEST(ReviewRecord, ALogLeftWithoutItsRecordNeverGoesIntoAFreshOne) {
  TempFolder other;
  std::string log;
  {
    ReviewRecord record(other.path().string(), RecordClock(kRecordStart));
    for (int k = 0; k < 20; ++k)
      ASSERT_TRUE(record.recordAnswer(answerTo(2, "w" + std::to_string(k))));
    log = other.read(std::string(kRecordFileName) + "-wal");  // while it is open: not yet played
  }
  ASSERT_GT(log.size(), 4096u);
  TempFolder folder;
  folder.write(std::string(kRecordFileName) + "-wal", log);
  ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
  EXPECT_TRUE(record.recordAnswer(answerTo(1, "yes"))) << record.problem();
  const std::vector<AnswerEntry> answers = record.answers(std::nullopt);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].card.english, "yes");
  EXPECT_TRUE(folder.read("QUILLOW-LEFT-20270105T102000Z.DB-wal") == log) << "byte for byte";
  EXPECT_EQ(record.notice(),
            "Quillow found the log of its review record QUILLOW.DB without the record, set it "
            "aside as QUILLOW-LEFT-20270105T102000Z.DB-wal and started a new one.");
}

TEST(ReviewRecord, TheSchemaIsVersionedAndANewerOneIsLeftAlone) {
  TempFolder folder;
  const std::string path = (folder.path() / kRecordFileName).string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (x); PRAGMA user_version = 9;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = folder.read(kRecordFileName);
  {
    ReviewRecord record(folder.path().string(), RecordClock(kRecordStart));
    EXPECT_FALSE(record.recordAnswer(
        AnswerEntry{kRecordStart, CardKey{1, "yes", "da"}, AnswerTest::Typed, true, Rating::Good}));
    EXPECT_EQ(record.problem(),
              "Quillow cannot use its review record QUILLOW.DB: a newer Quillow made it.");
  }
  EXPECT_TRUE(folder.read(kRecordFileName) == before) << "the newer record was changed";

  TempFolder fresh;
  {
    ReviewRecord record(fresh.path().string(), RecordClock(kRecordStart));
    ASSERT_TRUE(record.ensureOpen());
  }
  ASSERT_EQ(sqlite3_open((fresh.path() / kRecordFileName).c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), kRecordSchemaVersion);
  sqlite3_finalize(statement);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

}  // namespace
}  // namespace quillow::testing
