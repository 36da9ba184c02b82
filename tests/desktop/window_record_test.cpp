// The review record in the real window: a typed and a multiple-choice test leave exactly their
// answers in the history; a SIGKILL in the middle of a test loses no answer given before it;
// a review asks exactly the due cards, per direction; an edit moves a pair's cards.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "harness.h"
#include "quillow_binary.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "record_pairs.h"
#include "reviews/record_commands.h"
#include "window_screen.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// Drives the program in a real window on scratch list files, then reads what it left in the review
// record by running the same binary again with the history, due or review command. The simulated
// user notes each question it was asked and whether it answered rightly, and those notes are
// turned into the lines the record must hold. Two tests go the other way: they seed a record first
// and check what the program does with it. The clock is pinned to one moment for window and seeded
// record alike, so which cards are due does not depend on the day of the run.
constexpr const char* kNow = "2027-01-05T10:20:00Z";
constexpr const char* kLoadList1 = "111{Enter}1{Enter}";  // from the main menu

// The history line an answer should have left, without its time.
std::string historyLine(const WordPair& pair, const AskedQuestion& question, const char* test) {
  return std::string("1\t") + (question.englishPrompt ? "en-ru" : "ru-en") + "\t" + pair.english +
         "\t" + russianText(pair.russian) + "\t" + test + "\t" +
         (question.answeredRight ? "right" : "wrong") + "\t" +
         (question.answeredRight ? "good" : "again");
}

// The history's lines after the header, each without its time (which must be kNow's minute)
// and its card's number.
std::vector<std::string> historyLines(const TempFolder& folder) {
  const Ran history = runQuillowBinary(folder, {"history"});
  EXPECT_EQ(history.status, 0) << history.err;
  std::istringstream in(history.out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "time\tlist\tdirection\tenglish\trussian\ttest\tanswer\trating\tcard");
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.substr(0, 15), "2027-01-05T10:2") << line;
    const std::size_t card = line.rfind('\t');
    EXPECT_GT(std::stol(line.substr(card + 1)), 0) << line;
    lines.push_back(line.substr(line.find('\t') + 1, card - line.find('\t') - 1));
  }
  return lines;
}

// Enter on the title screen, then a wait while the letters load: keys typed then are lost.
bool passTitleScreen(WindowProgram& program, std::string& why) {
  std::this_thread::sleep_for(500ms);
  if (!typeScript(program, "{Enter}", why)) return false;
  std::this_thread::sleep_for(2s);
  return true;
}

// This is a macro because GTEST_SKIP and ASSERT_TRUE return from the function they stand in;
// inside a helper they would leave only the helper, and the test would go on without a window. The
// extra arguments go to the program's start, and ## drops the comma when there are none.
#define START_WINDOW(program, ...)                                                      \
  do {                                                                                  \
    if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed";          \
    std::string why_;                                                                   \
    ASSERT_TRUE((program).start(why_, {{"QUILLOW_NOW", kNow}}, ##__VA_ARGS__)) << why_; \
    ASSERT_TRUE(passTitleScreen(program, why_)) << why_;                                \
  } while (false)

TEST(WindowRecord, ATypedAndAMultipleChoiceTestLeaveExactlyTheirAnswersInTheHistory) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  WindowProgram program(folder.path());
  START_WINDOW(program);
  std::string why;
  TestUser user(pairs);
  int n = 0;
  // The third answer of every three is wrong. The count runs on through both tests, so of twenty
  // questions the six numbered 2, 5, 8, 11, 14 and 17 from zero are answered wrongly.
  user.answerRight = [&n](const AskedQuestion&) { return n++ % 3 != 2; };
  user.afterAllCombinations = "{Enter}";
  user.thenAfterAllCombinations = "{Enter}";
  // Typed, English to Russian first; then multiple choice, Russian to English first.
  ASSERT_TRUE(typeScript(program, std::string(kLoadList1) + "22", why)) << why;
  ASSERT_TRUE(runUserInWindow(
      program, user, [&] { return user.allCombinationsSeen >= 1; }, 120s, why))
      << why;
  // Marks where the typed answers end in user.asked, which goes on growing through the second
  // test; five pairs in two directions make ten.
  const std::size_t typed = user.asked.size();
  ASSERT_TRUE(typeScript(program, "11{Enter}1{Enter}11", why)) << why;
  ASSERT_TRUE(runUserInWindow(
      program, user, [&] { return user.allCombinationsSeen >= 2; }, 120s, why))
      << why;
  ASSERT_TRUE(typeScript(program, "{Esc}{Esc}", why)) << why;
  ASSERT_EQ(program.waitForExit(30s), 0) << program.output();

  ASSERT_EQ(typed, 10u);
  ASSERT_EQ(user.asked.size(), 20u);
  std::vector<std::string> expected;
  for (std::size_t k = 0; k < user.asked.size(); ++k) {
    expected.push_back(
        historyLine(pairOf(pairs, user.asked[k]), user.asked[k], k < typed ? "typed" : "choice"));
  }
  // Comparing whole vectors checks the order too, and catches a missing, doubled or extra line.
  EXPECT_EQ(historyLines(folder), expected);
  const auto rights = std::count_if(user.asked.begin(), user.asked.end(),
                                    [](const AskedQuestion& q) { return q.answeredRight; });
  // Guards the comparison above: with only right or only wrong answers, one branch of the ratings
  // would go untested.
  EXPECT_GT(rights, 0);
  EXPECT_LT(rights, 20);
}

TEST(WindowRecord, ASigkillInTheMiddleOfATestLosesNoAnswerGivenBeforeIt) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  WindowProgram program(folder.path());
  START_WINDOW(program);
  std::string why;
  TestUser user(pairs);
  int n = 0;
  user.answerRight = [&n](const AskedQuestion&) { return n++ % 2 == 0; };
  std::size_t answerScreens = 0;
  // Takes the number of questions asked rather than adding one, so seeing the same answer screen
  // several times counts it once. The run stops at the fourth answer screen, before a fifth
  // question is asked.
  user.watch = [&](const ScreenView& screen) {
    if (cellsAt(screen, 24, 10, 14) == "Press  <Enter>") answerScreens = user.asked.size();
  };
  ASSERT_TRUE(typeScript(program, std::string(kLoadList1) + "21", why)) << why;
  ASSERT_TRUE(runUserInWindow(
      program, user, [&] { return answerScreens >= 4; }, 120s, why))
      << why;
  // A wait of zero leaves the program no time to end by itself; -1 confirms that it was still
  // running, without which the test would only show a normal exit.
  EXPECT_EQ(program.waitForExit(0ms), -1) << "the program had ended before it was killed";
  ASSERT_EQ(user.asked.size(), 4u);
  std::vector<std::string> expected;
  for (const AskedQuestion& question : user.asked)
    expected.push_back(historyLine(pairOf(pairs, question), question, "typed"));
  EXPECT_EQ(historyLines(folder), expected);
}

// Answers long ago (due now) and just now (due in days), through the record as the program
// writes them.
void answerTwice(ReviewRecord& record, const CardKey& key, std::int64_t at) {
  // The second answer comes ten minutes after the first, so a caller must pass a time more than
  // 600 seconds before now to keep both in the past.
  for (std::int64_t time : {at, at + 600}) {
    ASSERT_TRUE(record.recordAnswer(AnswerEntry{time, key, AnswerTest::Typed, true, Rating::Good}))
        << record.problem();
  }
}

TEST(WindowRecord, AReviewAsksExactlyTheDueCardsInEachDirection) {
  TempFolder folder;
  const auto pairs = fivePairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  const std::int64_t now = *parseIsoUtc(kNow);
  {
    // The inner block destroys this record before the binary is run on the same folder.
    ReviewRecord record(folder.path().string(), RecordClock(now));
    // yes: English to Russian due; no: both due; cat: Russian to English due; house: neither.
    const struct {
      int pair;
      bool there, back;
    } cards[] = {{0, true, false}, {1, true, true}, {2, false, true}, {3, false, false}};
    // Only four of the five pairs get answers. The fifth has no history at all, and the review
    // must not ask it either.
    for (const auto& c : cards) {
      const WordPair& pair = pairs[static_cast<std::size_t>(c.pair)];
      answerTwice(record, {1, pair.english, pair.russian, CardDirection::EnglishToRussian},
                  c.there ? now - 9 * 86400 : now - 3600);
      answerTwice(record, {1, pair.english, pair.russian, CardDirection::RussianToEnglish},
                  c.back ? now - 9 * 86400 : now - 3600);
    }
  }
  const Ran due = runQuillowBinary(folder, {"due"}, {std::string("QUILLOW_NOW=") + kNow});
  // One header line and four due cards: one for "yes", two for "no", one for "cat".
  EXPECT_EQ(std::count(due.out.begin(), due.out.end(), '\n'), 5) << due.out;

  WindowProgram program(folder.path());
  START_WINDOW(program, {"review"});
  std::string why;
  TestUser user(pairs);
  user.afterAllCombinations = "{Enter}";
  // The title screen, then typed answers from English to Russian; the other direction follows.
  ASSERT_TRUE(typeScript(program, "22", why)) << why;
  ASSERT_TRUE(runUserInWindow(
      program, user, [&] { return user.allCombinationsSeen >= 1; }, 120s, why))
      << why;
  ASSERT_TRUE(typeScript(program, "{Esc}{Esc}", why)) << why;
  ASSERT_EQ(program.waitForExit(30s), 0) << program.output();
  // A multiset ignores the order of the questions but still shows a card asked twice, which a
  // plain set would hide.
  std::multiset<std::string> asked;
  for (const AskedQuestion& q : user.asked)
    asked.insert(pairOf(pairs, q).english + (q.englishPrompt ? " en-ru" : " ru-en"));
  EXPECT_EQ(asked, (std::multiset<std::string>{"yes en-ru", "no en-ru", "no ru-en", "cat ru-en"}));

  // The clock stands at the same moment, yet the four cards have just been answered in the window,
  // so none is left to ask. The expected text stops before the last digit of the day, leaving the
  // exact interval open.
  const Ran nothing = runQuillowBinary(folder, {"review"}, {std::string("QUILLOW_NOW=") + kNow});
  EXPECT_EQ(nothing.status, 0) << nothing.err;
  EXPECT_NE(nothing.out.find("Nothing is due now. The next card is due at 2027-01-0"),
            std::string::npos)
      << nothing.out;
}

// A review of lists 1 to 2 with 201 pairs due asks 200 and says on leaving, after the window
// is gone, how many pairs of those lists are still due; list 3's due pair is not counted.
TEST(WindowRecord, AReviewThatLeftPairsOutSaysOnLeavingHowManyAreStillDue) {
  TempFolder folder;
  std::vector<WordPair> many;
  for (int k = 0; k < 201; ++k) many.push_back({"w" + std::to_string(k), fivePairs()[0].russian});
  folder.write("RUSS1.DAT", listFile({many.begin(), many.begin() + 150}));
  folder.write("RUSS2.DAT", listFile({many.begin() + 150, many.end()}));
  folder.write("RUSS3.DAT", listFile({many.front()}));
  const std::int64_t now = *parseIsoUtc(kNow);
  {
    ReviewRecord record(folder.path().string(), RecordClock(now));
    ASSERT_TRUE(record.beginBatch());
    for (int k = 0; k < 201; ++k) {
      answerTwice(
          record,
          {k < 150 ? 1 : 2, many[k].english, many[k].russian, CardDirection::EnglishToRussian},
          now - 9 * 86400);
    }
    answerTwice(record, {3, many[0].english, many[0].russian, CardDirection::EnglishToRussian},
                now - 9 * 86400);
    ASSERT_TRUE(record.endBatch());
  }
  WindowProgram program(folder.path());
  START_WINDOW(program, {"review", "1", "2"});
  std::string why;
  // The test kind menu, the test menu, the main menu: out.
  ASSERT_TRUE(typeScript(program, "{Esc}{Esc}{Esc}", why)) << why;
  ASSERT_EQ(program.waitForExit(30s), 0) << program.output();
  EXPECT_NE(program.output().find("201 pairs are still due in lists 1 to 2: 'quillow review' "
                                  "asks the next ones."),
            std::string::npos)
      << program.output();
}

TEST(WindowRecord, AnEditMovesAPairsCardsToItsNewText) {
  TempFolder folder;
  const auto pairs = fivePairs();
  // The first pair, "yes", is left out so that the edit below can bring it in as new text.
  folder.write("RUSS1.DAT", listFile({pairs[1], pairs[2], pairs[3], pairs[4]}));
  const std::int64_t now = *parseIsoUtc(kNow);
  {
    ReviewRecord record(folder.path().string(), RecordClock(now));
    // A card's key contains the texts of its pair, so an edit that changed only the list file
    // would leave this card under "cat". Each pair gets one direction only, which makes two cards
    // in all.
    answerTwice(record, {1, "cat", pairs[2].russian, CardDirection::EnglishToRussian},
                now - 9 * 86400);
    answerTwice(record, {1, "no", pairs[1].russian, CardDirection::RussianToEnglish},
                now - 9 * 86400);
  }
  WindowProgram program(folder.path());
  START_WINDOW(program);
  std::string why;
  // Keep "no", change "cat" to "yes" = да, finish; back to the menus and out.
  ASSERT_TRUE(
      typeScript(program, "221{Enter}kcyes{Enter}{F3}a{Enter}{Enter}f{Enter}{Esc}{Esc}", why))
      << why;
  ASSERT_EQ(program.waitForExit(60s), 0) << program.output();
  const Ran due = runQuillowBinary(folder, {"due", "--all"}, {std::string("QUILLOW_NOW=") + kNow});
  std::istringstream in(due.out);
  std::string line;
  std::getline(in, line);
  // Only direction and texts are kept; the due time and list number are read just to reach the
  // fields after them.
  std::set<std::string> cards;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string due1, list, direction, english, russian1;
    std::getline(fields, due1, '\t');
    std::getline(fields, list, '\t');
    std::getline(fields, direction, '\t');
    std::getline(fields, english, '\t');
    std::getline(fields, russian1, '\t');
    cards.insert(direction + " " + english + " " + russian1);
  }
  // The "cat" card must reappear under the new texts with its direction unchanged, and the kept
  // pair's card must stay as it was. A leftover "cat" card would be a third element and fail the
  // comparison.
  EXPECT_EQ(cards, (std::set<std::string>{"en-ru yes да", "ru-en no нет"}))
      << due.out << folder.read("RUSS1.DAT") << program.output();
}

}  // namespace
}  // namespace quillow::testing
