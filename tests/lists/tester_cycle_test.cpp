// The question cycle end to end: multiple choice, typed answers, answer screens and notices.
#include <gtest/gtest.h>

#include <set>

#include "record_pairs.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// Dereferences shot.graphics, so it is meant for snapshots taken in graphics mode.
int ink(const Snapshot& shot, int row, int column) {
  return graphicsCellAt(*shot.graphics, row, column).foreground;
}
// The cast matters for the frame codes: where char is signed, code 186 would come back as a
// negative number and would not equal the literal 186.
unsigned char cell(const Snapshot& shot, int row, int column) {
  return static_cast<unsigned char>(shot.at(row, column, 1)[0]);
}

// Runs a whole test through both directions. The TestUser answers and records what it was asked,
// while the watch hook keeps a snapshot of the two closing notices for the layout checks.
TEST(QuestionCycle, MultipleChoiceOfFourPairsOffersAllFourAnswersInBothDirections) {
  TempFolder folder;
  const auto pairs = fourPairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  std::vector<Snapshot> notices;
  user.watch = [&](const ScreenView& screen) {
    // The two notices share row 23 but start in different columns, 8 for a finished direction and
    // 14 for the end of the test, so ten cells are enough to tell them apart.
    if (screen.mode == ScreenMode::GraphicsScreen && cellsAt(screen, 23, 8, 10) == "You have c")
      notices.push_back(snapshotOf(screen));
    if (screen.mode == ScreenMode::GraphicsScreen && cellsAt(screen, 23, 14, 10) == "You have b")
      notices.push_back(snapshotOf(screen));
  };
  // std::ref keeps the hook working on this very object. A copy would collect the questions and
  // leave the counters checked below at zero.
  run.display().user = std::ref(user);
  // Of the two digits after the loading keys, the first picks the kind of test (1 multiple choice,
  // 2 typed) and the second the direction (1 Russian to English, 2 English to Russian).
  run.run(std::string(kLoadList1) + "11");
  // Four pairs asked once in both directions make eight questions. ASSERT stops here on a
  // different count, because later checks rely on it.
  ASSERT_EQ(user.asked.size(), 8u);
  std::set<std::string> english, russianAnswers;
  for (const WordPair& p : pairs) {
    english.insert(p.english);
    russianAnswers.insert(p.russian);
  }
  std::set<int> rightPositions;
  std::set<std::string> promptsRussianFirst, promptsEnglishAfter;
  for (std::size_t i = 0; i < user.asked.size(); ++i) {
    const AskedQuestion& q = user.asked[i];
    EXPECT_EQ(q.englishPrompt, i >= 4) << "Russian to English first, then the other way";
    const std::set<std::string> offered(q.choices.begin(), q.choices.end());
    // With just four pairs, four different choices must be the whole answer column. Comparing sets
    // leaves out the order, which is random.
    EXPECT_EQ(offered, q.englishPrompt ? russianAnswers : english) << q.prompt;
    (q.englishPrompt ? promptsEnglishAfter : promptsRussianFirst).insert(q.prompt);
    // Finds the pair behind the prompt, then notes the position k, from 0 to 3, where its answer
    // was offered. The prompt has to match one of the pairs, as pair is dereferenced without a
    // check.
    for (int k = 0; k < 4; ++k) {
      const WordPair* pair = nullptr;
      for (const WordPair& p : pairs)
        if (p.english == q.prompt || p.russian == q.prompt) pair = &p;
      if (q.choices[static_cast<std::size_t>(k)] ==
          (q.englishPrompt ? pair->russian : pair->english))
        rightPositions.insert(k);
    }
  }
  EXPECT_EQ(promptsRussianFirst.size(), 4u) << "each pair once per direction";
  EXPECT_EQ(promptsEnglishAfter.size(), 4u);
  // The order is random, so the test asks no more than that eight questions use at least two
  // positions.
  EXPECT_GT(rightPositions.size(), 1u) << "the right answer moves between positions";
  EXPECT_EQ(user.directionCompleteSeen, 1);
  EXPECT_EQ(user.allCombinationsSeen, 1);
  // Two notices in the order they appear: index 0 is the finished direction, index 1 the finished
  // test.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].at(23, 8, 63),
            "You have completed all the Russian to English translations.    ");
  EXPECT_EQ(notices[0].at(24, 8, 59),
            "Press <Enter> to change to English to Russian translations.");
  EXPECT_EQ(ink(notices[0], 23, 8), colour::kLightGrey);
  EXPECT_EQ(notices[0].at(23, 2, 6), "      ");
  // The text is centred by padding over 79 cells: 13 blanks, 52 characters of text and 14 blanks.
  EXPECT_EQ(notices[1].at(23, 1, 79), std::string(13, ' ') +
                                          "You have been quizzed on all available combinations." +
                                          std::string(14, ' '));
  EXPECT_EQ(notices[1].at(24, 18, 43), "  Press <Enter> to return to the menu.     ");
  EXPECT_EQ(ink(notices[1], 24, 20), colour::kLightGrey);
  // Enter on the last notice leads to the TestMenu.
  TesterRun again(folder);
  // The first user stayed on the last notice. A new run and a new user are needed to press Enter
  // there and see where it leads.
  TestUser second(pairs);
  second.afterAllCombinations = "{Enter}";
  again.display().user = std::ref(second);
  again.run(std::string(kLoadList1) + "11");
  EXPECT_EQ(textAt(again.console().textScreen(), 10, 29, 24), "<1> test yourself again?");
}

TEST(QuestionCycle, QuestionScreenMatchesItsTable) {
  TempFolder folder;
  const auto pairs = fourPairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  for (const char* kind : {"1", "2"}) {
    TesterRun run(folder);
    // No user is attached, so the script runs out on the first question and that screen is left
    // standing for the snapshot.
    run.run(std::string(kLoadList1) + kind + "1");  // Russian to English
    const Snapshot shot = snapshotOf(run.console().view());
    ASSERT_EQ(shot.mode, ScreenMode::GraphicsScreen);
    EXPECT_EQ(shot.at(7, 6, 11), "Translate: ");
    EXPECT_EQ(ink(shot, 7, 6), colour::kLightCyan);
    // The frame is as wide as its prompt, so its right side has to be searched for. The prompt
    // starts in column 25 and three blanks follow it: a prompt of three bytes fills columns 25 to
    // 27 and puts the bar in column 31, and 31 - 28 gives back the length 3.
    int right = 26;
    while (cell(shot, 7, right) != 186) ++right;
    const std::string prompt = shot.at(7, 25, right - 28);
    bool known = false;
    // Which pair comes first is random, so a match with one of them is enough.
    for (const WordPair& p : pairs) known = known || p.russian == prompt;
    EXPECT_TRUE(known) << "the prompt is a Russian expression drawn as letter pictures";
    EXPECT_EQ(cell(shot, 7, 21), 186);
    EXPECT_EQ(cell(shot, 6, 21), 201);
    EXPECT_EQ(cell(shot, 8, 21), 200);
    EXPECT_EQ(cell(shot, 6, right), 187);
    EXPECT_EQ(cell(shot, 8, right), 188);
    EXPECT_EQ(shot.at(6, 22, right - 22),
              std::string(static_cast<std::size_t>(right - 22), '\xCD'));
    EXPECT_EQ(shot.graphics->pixel(15, 40), 7) << "the bevel panel's light outer edge";
    if (std::string(kind) == "1") {
      // The choices stand on every second row: i = 1 gives row 10 and i = 4 gives row 16.
      for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(shot.at(8 + 2 * i, 35, 4), "<" + std::to_string(i) + "> ");
      EXPECT_EQ(shot.at(22, 29, 26), "Which one do you choose?  ");
      EXPECT_EQ(ink(shot, 22, 29), colour::kLightCyan);
      EXPECT_EQ(shot.graphics->pixel(175, 274), 7);
    } else {
      EXPECT_EQ(shot.at(13, 16, 18), "Type your answer: ");
      EXPECT_EQ(ink(shot, 13, 16), colour::kLightCyan);
      // The line under the field covers columns 36 to 68. Its 33 cells match the field, which ends
      // by itself at the thirty-third byte. The blanks in columns 35 and 69 fix both ends.
      EXPECT_EQ(shot.at(14, 36, 33), std::string(33, '\xC4'));
      EXPECT_EQ(shot.at(14, 35, 1), " ");
      EXPECT_EQ(shot.at(14, 69, 1), " ");
      // The cursor is an underscore in the first cell of the field, followed by a blank, as
      // nothing has been typed yet.
      EXPECT_EQ(shot.at(13, 36, 2), "_ ");
      EXPECT_EQ(shot.at(10, 35, 4), "    ") << "no choices in a typed test";
      EXPECT_EQ(shot.at(20, 15, 1), " ") << "no template for English answers";
    }
  }
  // English to Russian, typed: the keyboard template stands on rows 20-25.
  TesterRun run(folder);
  // The template belongs to typed Russian answers, so this run needs kind 2 and direction 2. The
  // loop above covered direction 1, where the same corner is blank.
  run.run(std::string(kLoadList1) + "22");
  const Snapshot shot = snapshotOf(run.console().view());
  EXPECT_EQ(cell(shot, 20, 15), 218);
  EXPECT_EQ(cell(shot, 24, 70), 217);
  EXPECT_EQ(letterCodeAtPixel(*shot.graphics, 123, 281), 128) << "Б on F1";
}

TEST(QuestionCycle, ChoiceKeyIgnoresOtherKeysAndEscDropsTheQuestionUncounted) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listFile(fourPairs()));
  TesterRun run(folder);
  // The digits 1 and 2 start the test, and 0, 5, x and Enter then reach the question. 0 and 5 lie
  // just outside the choices 1 to 4. The prompt still standing with blanks behind it shows that
  // none of them was taken.
  run.run(std::string(kLoadList1) + "1205x{Enter}");
  EXPECT_EQ(cellsAt(run.console(), 22, 29, 27), "Which one do you choose?   ");
  TesterRun esc(folder);
  esc.run(std::string(kLoadList1) + "12{Esc}");
  EXPECT_EQ(textAt(esc.console().textScreen(), 10, 25, 38),
            "<1> translate from Russian to English?");
  TesterRun results(folder);
  // The first Esc drops the question and the second leaves the DirectionMenu, so that 2 opens the
  // results. A dropped question counted as wrong would be listed there as missed.
  results.run(std::string(kLoadList1) + "12{Esc}{Esc}2");
  EXPECT_EQ(textAt(results.console().textScreen(), 10, 25, 26), "You have made no mistakes.");
}

// Shows the outline of the wrong-answer screen for a prompt of p and an answer of a bytes.
void expectAnswerOutline(const Snapshot& shot, int p, int a) {
  // The prompt's frame and the answer's frame share row 12, so the shape of that row depends on
  // which text is longer. Both texts start in column 39 and have three blanks behind them, which
  // puts a right side in column 42 plus the length.
  const int m = std::min(p, a);
  EXPECT_EQ(cell(shot, 10, 35), 201);
  EXPECT_EQ(cell(shot, 10, 42 + p), 187);
  EXPECT_EQ(cell(shot, 14, 35), 200);
  EXPECT_EQ(cell(shot, 14, 42 + a), 188);
  EXPECT_EQ(cell(shot, 11, 35), 186);
  EXPECT_EQ(cell(shot, 13, 35), 186);
  EXPECT_EQ(cell(shot, 12, 35), 186);
  EXPECT_EQ(shot.at(12, 36, 6 + m), std::string(static_cast<std::size_t>(6 + m), ' '));
  // At the shorter side the joint turns to follow the longer frame. With p = 5 and a = 2, column
  // 44 holds 201: the answer's side goes down from it and the prompt's bottom edge goes right.
  // With p shorter it is 200, joining the prompt's side above to the answer's top edge. Equal
  // lengths leave a plain bar.
  EXPECT_EQ(cell(shot, 12, 42 + m), p > a ? 201 : p < a ? 200 : 186) << "p " << p << ", a " << a;
  const int end = std::max(p, a);
  // Fills the gap between the joint and the far corner. For p = 5 and a = 2 these are columns 45
  // and 46, with the corner in 47. For equal lengths the range is empty.
  for (int c = 43 + m; c < 42 + end; ++c) EXPECT_EQ(cell(shot, 12, c), 205) << c;
  if (p != a) {
    // The far corner closes the longer frame: a lower right corner if that is the prompt's, an
    // upper right corner if it is the answer's.
    EXPECT_EQ(cell(shot, 12, 42 + end), p > a ? 188 : 187);
  }
  EXPECT_EQ(shot.at(12, 43 + end, 1), " ");
}

TEST(AnswerScreens, WrongAnswerJoinsTheFramesForShorterLongerAndEqualLengths) {
  TempFolder folder;
  // The pairs cover the three shapes of the joint, and the last one takes it to an extreme: 1 byte
  // against 32 puts the far corner in column 74.
  const std::vector<WordPair> pairs = {
      {"abc", russian("дом")},               // equal
      {"ab", russian("кошка")},              // Russian prompt longer
      {"elephant", russian("сон")},          // Russian prompt shorter
      {std::string(32, 'w'), russian("я")},  // one byte against 32
  };
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  user.answerRight = [](const AskedQuestion&) { return false; };
  // No keys after the first direction keeps the run from going on to English prompts, so exactly
  // four screens are collected.
  user.afterDirectionComplete = "";
  std::vector<std::pair<std::string, Snapshot>> screens;
  user.watch = [&](const ScreenView& screen) {
    if (screen.mode == ScreenMode::GraphicsScreen && cellsAt(screen, 6, 9, 5) == "wrong") {
      // Questions come in random order, so the prompt is stored with its screen to find the
      // lengths that belong to it.
      screens.emplace_back(user.asked.back().prompt, snapshotOf(screen));
    }
  };
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "21");  // typed, Russian to English, every answer empty
  ASSERT_EQ(screens.size(), 4u);
  for (const auto& [prompt, shot] : screens) {
    const WordPair* pair = nullptr;
    for (const WordPair& p : pairs)
      if (p.russian == prompt) pair = &p;
    ASSERT_NE(pair, nullptr);
    // Lengths are in bytes, and a Russian letter takes one byte and one cell in the list's
    // encoding, so size() serves as a width on the screen.
    const int p = static_cast<int>(pair->russian.size());
    const int a = static_cast<int>(pair->english.size());
    expectAnswerOutline(shot, p, a);
    EXPECT_EQ(shot.at(6, 8, 7), "\xB3wrong\xB3");
    EXPECT_EQ(ink(shot, 6, 9), colour::kLightRed);
    EXPECT_EQ(cell(shot, 5, 8), 218);
    EXPECT_EQ(cell(shot, 7, 14), 217);
    EXPECT_EQ(shot.at(11, 20, 15), "To translate:  ");
    EXPECT_EQ(ink(shot, 11, 20), colour::kLightCyan);
    EXPECT_EQ(shot.at(11, 39, p), pair->russian);
    EXPECT_EQ(shot.at(13, 11, 23), "The correct answer is: ");
    EXPECT_EQ(shot.at(13, 39, a), pair->english);
    EXPECT_EQ(ink(shot, 13, 39), colour::kWhite);
    EXPECT_EQ(shot.at(16, 16, 16), "Your answer was:");
    EXPECT_EQ(shot.at(16, 32, 40), std::string(40, ' '))
        << "an empty answer leaves the label alone";
  }
}

TEST(AnswerScreens, RightAnswerScreenMatchesItsTable) {
  TempFolder folder;
  const auto pairs = fourPairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  std::vector<Snapshot> screens;
  user.watch = [&](const ScreenView& screen) {
    if (screen.mode == ScreenMode::GraphicsScreen && cellsAt(screen, 12, 29, 5) == "right")
      screens.push_back(snapshotOf(screen));
  };
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "22");  // typed, English to Russian, every answer right
  // Right answers in both directions give one screen per question, which lets screens[i] be
  // matched with asked[i] below.
  ASSERT_EQ(screens.size(), 8u);
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Snapshot& shot = screens[i];
    const AskedQuestion& q = user.asked[i];
    const WordPair* pair = nullptr;
    for (const WordPair& p : pairs)
      if (p.english == q.prompt || p.russian == q.prompt) pair = &p;
    // The direction decides which half of the pair stands in the upper frame and which in the
    // lower.
    const std::string& shown = q.englishPrompt ? pair->english : pair->russian;
    const std::string& answer = q.englishPrompt ? pair->russian : pair->english;
    const int p = static_cast<int>(shown.size());
    const int a = static_cast<int>(answer.size());
    EXPECT_EQ(shot.at(8, 8, 11), "Translate: ");
    EXPECT_EQ(ink(shot, 8, 8), colour::kLightCyan);
    // Two bars, two runs of three blanks and the text make 8 + p cells. From column 19 that puts
    // the right side in column 26 + p, where the corner is checked below.
    EXPECT_EQ(shot.at(8, 19, 4 + p + 4), "\xBA   " + shown + "   \xBA");
    EXPECT_EQ(cell(shot, 7, 19), 201);
    EXPECT_EQ(cell(shot, 9, 26 + p), 188);
    EXPECT_EQ(shot.at(12, 28, 7), "\xB3right\xB3");
    EXPECT_EQ(ink(shot, 12, 29), colour::kLightGreen);
    EXPECT_EQ(ink(shot, 11, 28), colour::kLightGreen);
    EXPECT_EQ(cell(shot, 11, 28), 218);
    EXPECT_EQ(cell(shot, 13, 34), 217);
    EXPECT_EQ(shot.at(15, 8, 23), "The correct answer is: ");
    // Same width rule as the upper frame, but starting in column 33, so the right side is in
    // column 40 + a.
    EXPECT_EQ(shot.at(15, 33, 4 + a + 4), "\xBA   " + answer + "   \xBA");
    EXPECT_EQ(cell(shot, 14, 33), 201);
    EXPECT_EQ(cell(shot, 16, 40 + a), 188);
    EXPECT_EQ(shot.at(20, 15, 1), " ") << "the template is gone";
  }
}

// A user who types the given text at every typed question and records right or wrong.
struct TypingUser {
  std::vector<std::string> scripts;
  std::vector<std::string> verdicts;
  std::size_t next = 0;
  // Called with the current screen and returns the keys to press there. An empty string presses
  // nothing, which leaves text screens alone.
  std::string operator()(const ScreenView& screen) {
    if (screen.mode != ScreenMode::GraphicsScreen) return "";
    // A cursor in the field's first cell means that nothing has been typed yet. Without this test
    // a screen seen halfway through an answer would use up the next script.
    if (cellsAt(screen, 13, 16, 17) == "Type your answer:" && cellsAt(screen, 13, 36, 1) == "_") {
      return next < scripts.size() ? scripts[next++] : "";
    }
    if (cellsAt(screen, 12, 29, 5) == "right") verdicts.push_back("right");
    // The answer shown is kept with the verdict. trimRight also removes a blank the user typed at
    // the end, so "to be (verb) " is recorded without it, and an empty answer leaves just
    // "wrong:".
    if (cellsAt(screen, 6, 9, 5) == "wrong")
      verdicts.push_back("wrong:" + trimRight(cellsAt(screen, 16, 35, 40)));
    return "{Enter}";
  }
};

TEST(TypedAnswers, ScoredByteForByteWithParenthesesAcceptedAndTheThirtyThirdByteEndingTheField) {
  TempFolder folder;
  // Every pair has the same Russian prompt so the typed answer always meets one English text.
  const std::vector<WordPair> pairs = {
      {"to be (verb)", "o"}, {"to be (verb)", "o"}, {"to be (verb)", "o"}, {"to be (verb)", "o"}};
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TypingUser user;
  // The first script fails on its capital T and the second on its trailing blank. The third is
  // right because the digits 9 and 0 leave nothing in the field while the parentheses do. The
  // fourth has no Enter: the thirty-third byte ends the field.
  user.scripts = {"To be (verb){Enter}", "to be (verb) {Enter}", "to be 9(verb)0{Enter}",
                  std::string(33, 'a')};
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "21");
  const std::vector<std::string> expected = {"wrong:To be (verb)", "wrong:to be (verb)", "right",
                                             "wrong:" + std::string(33, 'a')};
  EXPECT_EQ(user.verdicts, expected);
}

TEST(TypedAnswers, RussianAnswerThroughTheLayoutWithBackspaceOverALetterPicture) {
  TempFolder folder;
  // One Russian answer for the four pairs makes the random order harmless, since a script then
  // meets the same answer at whichever question it is used.
  const std::vector<WordPair> pairs = {
      {"a", russian("дом")}, {"b", russian("дом")}, {"c", russian("дом")}, {"d", russian("дом")}};
  folder.write("RUSS1.DAT", listFile(pairs));
  {
    TesterRun run(folder);
    // D leaves nothing in the field, F3 gives д, o gives о and F1 gives the letter with code 129.
    // Three letters and the cursor make the four cells read below.
    run.run(std::string(kLoadList1) + "22" + "D{F3}o{F1}");
    const Console& console = run.console();
    EXPECT_EQ(cellsAt(console, 13, 36, 4), russian("до") + "\x81_");
    // A cell is 8 pixels wide, so column 36 begins at x = 280. The probe at x = 283, y = 173 lies
    // inside the picture of the first letter.
    EXPECT_EQ(run.console().graphicsScreen().pixel(8 * 35 + 3, 169 + 4), 15) << "д stands at y 169";
  }
  TesterRun run(folder);
  TypingUser user;
  // The first script takes back the F1 letter and finishes the word. The second erases its three
  // letters and sends an empty answer. The third starts with the capital that shifted F3 gives,
  // which counts as wrong.
  user.scripts = {"D{F3}o{F1}{BS}m{Enter}", "{F3}om{BS}{BS}{BS}{Enter}", "{S-F3}om{Enter}",
                  "{F3}om{Enter}"};
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "22");
  const std::vector<std::string> expected = {"right", "wrong:", "wrong:" + russian("Дом"), "right"};
  EXPECT_EQ(user.verdicts, expected);
}

TEST(QuestionCycle, MultipleChoiceNeedsFourDifferentAnswersInTheAnswerLanguage) {
  TempFolder folder;
  // Two pairs share the English word cat, so there are three different English answers but four
  // Russian ones. One direction is refused and the other works with the same list.
  const std::vector<WordPair> pairs = {{"cat", russian("кот")},
                                       {"cat", russian("кошка")},
                                       {"dog", russian("пёс")},
                                       {"house", russian("дом")}};
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  run.run(std::string(kLoadList1) + "11");
  const TextScreen& screen = run.console().textScreen();
  EXPECT_EQ(textAt(screen, 10, 14, 51), "A multiple choice test needs four different answers");
  EXPECT_EQ(textAt(screen, 11, 14, 51), "in the language you answer in, and these words have");
  EXPECT_EQ(textAt(screen, 12, 14, 54), "fewer. Type in the answers or translate the other way.");
  EXPECT_EQ(textAt(screen, 24, 22, 36), "Press  <Esc>  to return to the menu.");
  // Esc leads back to the DirectionMenu, where English to Russian works, and so do typed answers.
  TesterRun other(folder);
  TestUser user(pairs);
  other.display().user = std::ref(user);
  other.run(std::string(kLoadList1) + "11{Esc}2");
  // Four questions and not eight: the one direction that can offer four choices is English to
  // Russian.
  EXPECT_EQ(user.asked.size(), 4u);
  EXPECT_EQ(user.directionCompleteSeen, 1);
  TesterRun typed(folder);
  TestUser typist(pairs);
  typist.afterDirectionComplete = "";
  typed.display().user = std::ref(typist);
  // A typed test shows no choices, so the repeated cat is no obstacle and four questions are
  // asked.
  typed.run(std::string(kLoadList1) + "11{Esc}32" + "1");
  EXPECT_EQ(typist.asked.size(), 4u);
  EXPECT_EQ(typist.directionCompleteSeen, 1);
}

TEST(QuestionCycle, AFinishedDirectionIsRefusedWhileTheOtherStillWorks) {
  TempFolder folder;
  const auto pairs = fourPairs();
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  TestUser user(pairs);
  user.afterDirectionComplete = "{Esc}12";  // to the DirectionMenu; 1 is refused, 2 goes on
  run.display().user = std::ref(user);
  run.run(std::string(kLoadList1) + "11");
  // The refused 1 asks nothing. Had it restarted the finished direction, question 4 would have had
  // a Russian prompt again.
  ASSERT_EQ(user.asked.size(), 8u);
  EXPECT_FALSE(user.asked[3].englishPrompt);
  EXPECT_TRUE(user.asked[4].englishPrompt);
  EXPECT_EQ(user.allCombinationsSeen, 1);
}

}  // namespace
}  // namespace quillow::testing
