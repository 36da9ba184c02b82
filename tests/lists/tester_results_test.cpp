// Results, the missed listing and the retest of missed pairs, end to end.
#include <gtest/gtest.h>

#include "kit/box_characters.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// count may be at most 9, the number of Russian words in the table. The English words end in a, b,
// c and so on, so their order shows the order of the pairs.
std::vector<WordPair> numberedPairs(int count) {
  // English answers are typed, so they hold letters only: worda, wordb, ...
  const char* russianWords[] = {"да", "нет", "кот", "дом", "сок", "мир", "лес", "сон", "чай"};
  std::vector<WordPair> pairs;
  for (int i = 0; i < count; ++i) {
    pairs.push_back(
        {"word" + std::string(1, static_cast<char>('a' + i)), russian(russianWords[i])});
  }
  return pairs;
}

// Fills the first word up to 36 cells, so the second starts in column 44 whatever the length:
// "wordc" gets 31 dots. The subtraction is unsigned, so first must not be longer than 36 bytes.
std::string dots(const std::string& first) { return std::string(36 - first.size(), '.'); }

TEST(Results, FourOfFiveAndTheListingOfTheMissedPair) {
  TempFolder folder;
  const auto pairs = numberedPairs(5);
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  user.answerRight = [&](const AskedQuestion&) {
    // The user adds a question to asked after deciding on its answer, so asked is still empty at
    // the first question and that one is answered wrong.
    return !user.asked.empty();
  };  // the first one wrong
  // After the one direction this leaves the question cycle and opens the results, so five
  // questions are counted and not ten.
  user.afterDirectionComplete = "{Esc}{Esc}2";
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "11");
  ASSERT_EQ(user.asked.size(), 5u);
  const Console& console = run.console();
  EXPECT_EQ(cellsAt(console, 2, 8, 64),
            "You answered 5 questions.  You got 4 correct.  You scored  80 %.");
  EXPECT_EQ(cellsAt(console, 6, 22, 36), "The following vocabulary was missed:");
  // The first question is random, so the missed word is taken from the user's record and its
  // English half is looked up in the pairs.
  const std::string missed = user.asked.front().prompt;  // Russian, asked first
  std::string english;
  for (const WordPair& p : pairs)
    if (p.russian == missed) english = p.english;
  EXPECT_EQ(cellsAt(console, 8, 8, 36), missed + dots(missed));
  EXPECT_EQ(cellsAt(console, 8, 44, static_cast<int>(english.size()) + 1), english + " ");
  // An empty second row proves that the four right answers are not listed.
  EXPECT_EQ(cellsAt(console, 9, 8, 36), std::string(36, ' '));
  EXPECT_EQ(cellsAt(console, 24, 22, 36), "Press <Enter> to return to the menu.");
  EXPECT_EQ(console.graphicsScreen().pixel(15, 35), 7);
  TesterRun menu(folder);
  TestUser again(pairs);
  again.answerRight = [&](const AskedQuestion&) { return !again.asked.empty(); };
  // Same path with one more Enter, to see which menu the listing returns to.
  again.afterDirectionComplete = "{Esc}{Esc}2{Enter}";
  menu.display().user = std::ref(again);
  menu.run(std::string(kLoadList1) + "11");
  EXPECT_EQ(textAt(menu.console().textScreen(), 12, 29, 30), "<2> look at your test results?");
}

TEST(Results, NothingMissedBeforeAnyTestAndAfterAnAllRightTest) {
  TempFolder folder;
  const auto pairs = numberedPairs(4);
  folder.write("RUSS1.DAT", listFile(pairs));
  // Enter passes the title screen and 1 opens the tester. There 2 asks for the results and 3 for a
  // retest, and with nothing missed both end on the same screen.
  for (const char* keys : {"{Enter}12", "{Enter}13"}) {
    ProgramRun run(folder);
    run.run(keys);
    const TextScreen& screen = run.console().textScreen();
    EXPECT_EQ(textAt(screen, 10, 25, 26), "You have made no mistakes.") << keys;
    EXPECT_EQ(textAt(screen, 15, 37, 6), "yet...");
    EXPECT_EQ(textAt(screen, 24, 22, 36), "Press <Enter> to return to the menu.");
    EXPECT_EQ(screen.cell(10, 25).foreground, colour::kBlack);
    EXPECT_EQ(screen.cell(10, 25).background, colour::kCyan);
  }
  TesterRun run(folder);
  TestUser user(pairs);
  // Four right answers must lead to the same message as no test at all, because it depends on
  // misses and not on whether a test was taken.
  user.afterDirectionComplete = "{Esc}{Esc}2";
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "21");
  EXPECT_EQ(user.asked.size(), 4u);
  EXPECT_EQ(textAt(run.console().textScreen(), 10, 25, 26), "You have made no mistakes.");
}

// Six pairs, all missed in both directions: twelve lines, the twelfth on a second page.
TEST(Results, TwelveMissedLinesPageAfterEleven) {
  TempFolder folder;
  const auto pairs = numberedPairs(6);
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  user.answerRight = [](const AskedQuestion&) { return false; };
  // Enter leaves the last notice for the TestMenu, and 2 opens the results there.
  user.afterAllCombinations = "{Enter}2";
  std::vector<Snapshot> pages;
  // Collects the listing pages, which are graphics screens outside the question cycle. The first
  // page gets Enter to turn it, and the second gets no key, so the run ends there.
  user.elsewhere = [&](const ScreenView& screen) -> std::string {
    if (screen.mode != ScreenMode::GraphicsScreen) return "";
    pages.push_back(snapshotOf(screen));
    return pages.size() == 1 ? "{Enter}" : "";
  };
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "22");
  ASSERT_EQ(user.asked.size(), 12u);
  ASSERT_EQ(pages.size(), 2u);
  const std::string summary = "You answered 12 questions.  You got 0 correct.  You scored  0 %.";
  EXPECT_EQ(pages[0].at(2, 8, 64), summary);
  EXPECT_EQ(pages[0].at(6, 22, 36), "The following vocabulary was missed:");
  for (int line = 0; line < 11; ++line) {
    const WordPair& pair = pairs[static_cast<std::size_t>(line / 2)];
    const bool englishFirst = line % 2 == 0;
    const std::string& first = englishFirst ? pair.english : pair.russian;
    const std::string& second = englishFirst ? pair.russian : pair.english;
    EXPECT_EQ(pages[0].at(8 + line, 8, 36 + static_cast<int>(second.size())),
              first + dots(first) + second)
        << line;
  }
  // Eleven lines fill rows 8 to 18, so row 19 must be blank.
  EXPECT_EQ(pages[0].at(19, 8, 5), "     ");
  EXPECT_EQ(pages[0].at(24, 14, 51), "Press <Enter> to see if you missed more vocabulary.");
  EXPECT_EQ(graphicsCellAt(*pages[0].graphics, 24, 14).foreground, colour::kLightGrey);
  EXPECT_EQ(pages[1].at(2, 8, 64), summary);
  EXPECT_EQ(pages[1].at(6, 22, 41), "The following vocabulary was also missed:");
  const WordPair& last = pairs[5];
  // The width is 36 cells for the padded Russian word and 5 for "wordf".
  EXPECT_EQ(pages[1].at(8, 8, 36 + 5), last.russian + dots(last.russian) + last.english);
  EXPECT_EQ(pages[1].at(9, 8, 5), "     ");
  EXPECT_EQ(pages[1].at(24, 22, 36), "Press <Enter> to return to the menu.");
}

TEST(Results, APageFullAfterTheLastLineLeadsToNoMoreMissedVocabulary) {
  TempFolder folder;
  const auto pairs = numberedPairs(6);
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  user.answerRight = [&](const AskedQuestion&) {
    return user.asked.empty();
  };  // only the first right
  // One right answer of twelve leaves eleven misses, exactly a full page. The listing cannot tell
  // that nothing follows, so the Enter added here leads to a screen that says so.
  user.afterAllCombinations = "{Enter}2{Enter}";
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "22");
  const TextScreen& screen = run.console().textScreen();
  // The closing message is on the text screen, so the program must have left graphics mode.
  EXPECT_EQ(run.console().screenMode(), ScreenMode::TextScreen);
  EXPECT_EQ(textAt(screen, 10, 22, 35), "There is no more missed vocabulary.");
  EXPECT_EQ(textAt(screen, 24, 22, 36), "Press <Enter> to return to the menu.");
  EXPECT_EQ(screen.cell(8, 16).character, box::kDoubleTopLeft);
  EXPECT_EQ(screen.cell(12, 62).character, box::kDoubleBottomRight);
  EXPECT_EQ(screen.cell(24, 22).foreground, colour::kBlack);
}

// Four pairs; from English to Russian only the first answer is right, from Russian to
// English all are: three pairs to retest in one direction.
struct RetestRun {
  // The folder is declared first because the run is built on it, and members are destroyed in
  // reverse order, so it also outlives the run.
  TempFolder folder;
  std::vector<WordPair> pairs = numberedPairs(4);
  std::unique_ptr<TesterRun> run;
  std::unique_ptr<TestUser> user;
  std::vector<std::string> headers;

  // The constructor plays the whole session, and tests just read the results. afterTest is typed
  // in the TestMenu after the test, afterRetest at the later notice. The lambdas hold this, so the
  // object must stay where it was built.
  explicit RetestRun(const std::string& afterTest, const std::string& afterRetest = "") {
    folder.write("RUSS1.DAT", listFile(pairs));
    run = std::make_unique<TesterRun>(folder);
    user = std::make_unique<TestUser>(pairs);
    user->answerRight = [this](const AskedQuestion& q) {
      // Typed direction 2 comes first, so the first question has an English prompt and finds asked
      // empty: it is right, and the three English prompts after it are wrong. Russian prompts are
      // answered right, which gives 5 of 8.
      return !q.englishPrompt || user->asked.empty();
    };
    user->afterAllCombinations = "{Enter}" + afterTest;
    user->thenAfterAllCombinations = afterRetest;
    user->watch = [this](const ScreenView& screen) {
      // The heading on row 1 marks a retest question, and row 2 then holds the count of words
      // still to come.
      if (screen.mode == ScreenMode::GraphicsScreen &&
          cellsAt(screen, 1, 26, 28) == "Retesting missed vocabulary.") {
        headers.push_back(trimRight(cellsAt(screen, 2, 19, 41)));
      }
    };
    run->display().user = std::ref(*user);
    run->run(std::string(kLoadList1) + "22");
  }
};

TEST(Retest, ThreePairsCountDownTwoOneNoneAndCountNothing) {
  RetestRun retest("312");  // option 3; Russian to English is refused, English to Russian starts
  ASSERT_EQ(retest.user->asked.size(), 8u + 3u);
  for (std::size_t i = 8; i < 11; ++i) EXPECT_TRUE(retest.user->asked[i].englishPrompt);
  // The count leaves out the word on the screen, so three words read 2, 1 and none.
  const std::vector<std::string> expected = {"   There are  2  more words or phrases.",
                                             "      There is 1 more word or phrase.",
                                             "   There are no more words or phrases."};
  EXPECT_EQ(retest.headers, expected);
  // The notice ends the test and appears again at the end of the retest.
  EXPECT_EQ(retest.user->allCombinationsSeen, 2);
  // The test's counts are untouched: 5 of 8 is 62.5, rounded to the even 62.
  RetestRun after("312", "{Enter}2");
  // Counting the three retest questions would have made 11 answered in place of 8.
  EXPECT_EQ(cellsAt(after.run->console(), 2, 8, 64),
            "You answered 8 questions.  You got 5 correct.  You scored  62 %.");
  EXPECT_EQ(cellsAt(after.run->console(), 10, 8, 5), "wordd") << "three pairs still listed";
}

TEST(Retest, RetestedRightIsStillMissedAndALaterVisitShowsZeroButTheMisses) {
  RetestRun twice("312", "{Enter}32");
  // The first retest does not take the words off the list, so the second asks three again: 8 + 3 +
  // 3 = 14.
  EXPECT_EQ(twice.user->asked.size(), 8u + 3u + 3u) << "the second option 3 retests the same three";
  // Esc leaves the tester and 1 enters it anew. The counts belong to one visit and start from
  // zero, while the marks for missed words outlast it.
  RetestRun later("{Esc}12");
  const Console& console = later.run->console();
  EXPECT_EQ(cellsAt(console, 2, 8, 63),
            "You answered 0 questions.  You got 0 correct.  You scored  0 %.");
  EXPECT_EQ(cellsAt(console, 6, 22, 36), "The following vocabulary was missed:");
  int listed = 0;
  // Counts the rows that start with an English word. Looking at five rows for three lines would
  // also reveal extra ones.
  for (int row = 8; row <= 12; ++row) listed += cellsAt(console, row, 8, 4) == "word" ? 1 : 0;
  EXPECT_EQ(listed, 3);
}

TEST(Retest, ALaterVisitPicksTheTestKindBeforeTheRetest) {
  RetestRun later("{Esc}13");
  const TextScreen& screen = later.run->console().textScreen();
  EXPECT_EQ(textAt(screen, 10, 25, 28), "<1>  a multiple choice test?");
  // After coming back in with 1, the keys are 3 for the retest, 2 for typed answers and 2 for
  // English to Russian.
  RetestRun typed("{Esc}1322");
  EXPECT_EQ(typed.user->asked.size(), 8u + 3u);
  EXPECT_EQ(typed.headers.size(), 3u);
}

TEST(Retest, APairMissedInBothDirectionsIsListedTwiceAndRetestedInEach) {
  TempFolder folder;
  const auto pairs = numberedPairs(4);
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  user.answerRight = [&](const AskedQuestion& q) {
    // Misses the third pair under both its prompts, so it is wrong once in each direction.
    return q.prompt != "wordc" && q.prompt != pairs[2].russian;
  };
  // 3 starts the retest and 1 picks Russian to English first, which fixes the order of the two
  // extra questions.
  user.afterAllCombinations = "{Enter}31";
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "11");
  ASSERT_EQ(user.asked.size(), 8u + 2u);
  EXPECT_EQ(user.asked[8].prompt, pairs[2].russian);
  EXPECT_EQ(user.asked[9].prompt, "wordc");
  // Once in the test and once in the retest, since in both a second direction was still to come.
  EXPECT_EQ(user.directionCompleteSeen, 2);
  TesterRun listing(folder);
  TestUser lister(pairs);
  lister.answerRight = user.answerRight;
  lister.afterAllCombinations = "{Enter}2";
  listing.display().user = std::ref(lister);
  listing.run(std::string(kLoadList1) + "11");
  // The test began with Russian prompts, yet the English line comes first: the order of the
  // listing does not follow the order of asking.
  EXPECT_EQ(cellsAt(listing.console(), 8, 8, 36 + 3), "wordc" + dots("wordc") + pairs[2].russian);
  EXPECT_EQ(cellsAt(listing.console(), 9, 8, 36 + 5),
            pairs[2].russian + dots(pairs[2].russian) + "wordc");
}

}  // namespace
}  // namespace quillow::testing
