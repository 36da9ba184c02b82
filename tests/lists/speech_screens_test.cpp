// F12 on every screen that shows Russian: what it hands the speaker, and that the screen does
// not change; the answer screens name their Russian for --speak; a typed Russian answer is
// right without the list's stress mark.
#include <gtest/gtest.h>

#include "console/speaker.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// Keeps what F12 hands over and what answer screens announce in separate lists, so a test can tell
// the two paths apart. Each view is copied into a string of its own, as it need not outlive the
// call.
struct RecordingSpeaker : Speaker {
  std::vector<std::string> spoken;
  std::vector<std::string> answers;
  void speak(std::string_view stored) override { spoken.emplace_back(stored); }
  void answerShown(std::string_view stored) override { answers.emplace_back(stored); }
};

// No word here begins another, in English or in Russian, which pairShowing relies on when it takes
// the first pair that matches.
std::vector<WordPair> fourPairs() {
  return {{"yes", russian("да")},
          {"no", russian("нет")},
          {"milk", russian("молоко")},
          {"fir", russian("ёлка")}};
}

// Reads as many cells as each candidate word is long and returns the first pair with either word
// there, so "milk" is compared with four cells and "no" with two. The result refers into pairs,
// which must not be empty and must outlive it.
const WordPair& pairShowing(const std::vector<WordPair>& pairs, const Snapshot& shot, int row,
                            int column) {
  for (const WordPair& pair : pairs) {
    if (shot.at(row, column, static_cast<int>(pair.russian.size())) == pair.russian ||
        shot.at(row, column, static_cast<int>(pair.english.size())) == pair.english)
      return pair;
  }
  // The failure is recorded without ending the test, so a valid reference is still needed.
  ADD_FAILURE() << "no pair on the screen at " << row << ", " << column;
  return pairs.front();
}

// A learner who presses F12 on every question and answer screen of a typed test, then types
// a wrong answer or goes on, and keeps the screen before and after each F12.
struct SpeakingLearner {
  // Both pointers are borrowed and must be set before the first call, which uses them unchecked.
  TesterRun* run = nullptr;
  RecordingSpeaker* speaker = nullptr;
  // Has to equal the number of pairs in the list under test.
  int answerScreensLeft = 4;
  bool pressed = false;
  std::size_t spokenBefore = 0;
  std::uint64_t framesBefore = 0;
  struct Press {
    Snapshot before;
    Snapshot after;
    bool answerScreen = false;
    std::vector<std::string> spoken;  // what the F12 handed the speaker
    std::uint64_t framesBetween = 0;
  };
  std::vector<Press> presses;

  std::string operator()(const ScreenView& screen) {
    if (screen.mode != ScreenMode::GraphicsScreen) return "";
    const bool question = cellsAt(screen, 7, 6, 10) == "Translate:";
    const bool answer =
        cellsAt(screen, 6, 9, 5) == "wrong" || cellsAt(screen, 12, 29, 5) == "right";
    if (!question && !answer) return "";
    // Each screen takes two calls: the first stores the screen and both counts and presses F12,
    // the second completes that record and moves on. The counts are taken before the key goes out,
    // so that only what F12 caused is measured.
    if (!pressed) {
      pressed = true;
      presses.push_back(Press{snapshotOf(screen), {}, answer, {}, 0});
      spokenBefore = speaker->spoken.size();
      framesBefore = run->console().framesPresented();
      return "{F12}";
    }
    pressed = false;
    Press& press = presses.back();
    press.after = snapshotOf(screen);
    // Only the entries added since the press: with 3 before and 4 now, the fourth alone.
    press.spoken.assign(speaker->spoken.begin() + static_cast<long>(spokenBefore),
                        speaker->spoken.end());
    press.framesBetween = run->console().framesPresented() - framesBefore;
    // "x" is none of the list's words, so each question leads to the screen for a wrong answer.
    if (question) return "x{Enter}";
    // Counts 4 down to 0: Enter after the first three answer screens, no key after the fourth.
    return --answerScreensLeft > 0 ? "{Enter}" : "";
  }
};

TEST(SpeechScreens, F12OnTheQuestionAndAnswerScreensSpeaksTheirRussianAndChangesNoPixel) {
  const auto pairs = fourPairs();
  struct Direction {
    const char* keys;
    bool russianPrompt;
  };
  for (const Direction direction : {Direction{"21", true}, Direction{"22", false}}) {
    SCOPED_TRACE(direction.keys);
    TempFolder folder;
    folder.write("RUSS1.DAT", listFile(pairs));
    TesterRun run(folder);
    RecordingSpeaker speaker;
    run.console().setSpeaker(&speaker);
    SpeakingLearner learner;
    learner.run = &run;
    learner.speaker = &speaker;
    // By reference, as a copy would collect the presses and leave this learner's list empty.
    run.display().user = std::ref(learner);
    run.run(std::string(kLoadList1) + direction.keys);
    ASSERT_EQ(learner.presses.size(), 8u) << "four questions, four answer screens";
    std::vector<std::string> answerRussian;
    for (const SpeakingLearner::Press& press : learner.presses) {
      // Ends the test here if either snapshot lacks graphics, since both are dereferenced next.
      ASSERT_TRUE(press.before.graphics && press.after.graphics);
      EXPECT_EQ(press.before.graphics->pixels(), press.after.graphics->pixels());
      EXPECT_EQ(press.framesBetween, 0u) << "F12 presented no frame";
      // The question's prompt stands at row 7 from column 25; the answer screens' prompt at
      // row 11 from column 39 (every answer here is wrong).
      const WordPair& pair = press.answerScreen ? pairShowing(pairs, press.before, 11, 39)
                                                : pairShowing(pairs, press.before, 7, 25);
      if (press.answerScreen) {
        // Holds in both directions: the answer screen gives the Russian word even when its prompt
        // is English.
        EXPECT_EQ(press.spoken, std::vector<std::string>{pair.russian});
        answerRussian.push_back(pair.russian);
      } else if (direction.russianPrompt) {
        EXPECT_EQ(press.spoken, std::vector<std::string>{pair.russian}) << "the Russian prompt";
      } else {
        EXPECT_TRUE(press.spoken.empty()) << "an English prompt gives nothing to speak";
      }
    }
    // Compares order as well as number, and would also fail if F12 itself were reported as an
    // answer shown.
    EXPECT_EQ(speaker.answers, answerRussian) << "each answer screen named its Russian once";
  }
}

TEST(SpeechScreens, F12InThePairEntrySpeaksTheRussianTypedSoFarAndOnALookAtPageItsPairs) {
  TempFolder folder;
  {
    TesterRun run(folder);
    RecordingSpeaker speaker;
    run.console().setSpeaker(&speaker);
    const std::string typed = russian("мол");
    // F12 is pressed three times: in the middle of the English word, in the Russian field while it
    // is empty, and after three letters. Only the last may leave an entry.
    run.run("{Enter}211{Enter}{Enter}mi{F12}lk{Enter}{F12}" + russianKeys(typed) + "{F12}");
    EXPECT_EQ(speaker.spoken, std::vector<std::string>{typed})
        << "nothing in the English field nor in the empty Russian one";
  }
  const auto pairs = fourPairs();
  folder.write("RUSS2.DAT", listFile(pairs));
  TesterRun run(folder);
  RecordingSpeaker speaker;
  run.console().setSpeaker(&speaker);
  run.run("{Enter}242{Enter}{F12}");
  std::string page;
  // The whole page is expected as one text in list order, with a full stop and a space after each
  // word, the last included.
  for (const WordPair& pair : pairs) page += pair.russian + ". ";
  EXPECT_EQ(speaker.spoken, std::vector<std::string>{page});
}

TEST(SpeechScreens, ATypedRussianAnswerIsRightWithoutTheListsStressMark) {
  TempFolder folder;
  const std::string marked = russian("за") + "'" + russian("мок");
  // Four equal pairs, so the nth script answers the nth question in whatever order they are asked.
  const std::vector<WordPair> pairs = {
      {"castle", marked}, {"castle", marked}, {"castle", marked}, {"castle", marked}};
  folder.write("RUSS1.DAT", listFile(pairs));
  TesterRun run(folder);
  std::vector<std::string> verdicts;
  int typed = 0;
  // In turn: no mark, the mark as in the list, the mark one vowel later, and a word that lacks a
  // letter.
  const std::string scripts[] = {russianKeys(russian("замок")), russianKeys(marked),
                                 russianKeys(russian("замо") + "'" + russian("к")),
                                 russianKeys(russian("замк"))};
  run.display().user = [&](const ScreenView& screen) -> std::string {
    if (screen.mode != ScreenMode::GraphicsScreen) return "";
    // An underline in the field's first cell means nothing is typed yet, so a script goes only
    // into an empty field. The bound on typed keeps the index inside the four scripts.
    if (cellsAt(screen, 13, 16, 17) == "Type your answer:" && cellsAt(screen, 13, 36, 1) == "_")
      return typed < 4 ? scripts[typed++] + "{Enter}" : "";
    if (cellsAt(screen, 12, 29, 5) == "right") verdicts.push_back("right");
    if (cellsAt(screen, 6, 9, 5) == "wrong") verdicts.push_back("wrong");
    return verdicts.size() < 4 ? "{Enter}" : "";
  };
  run.run(std::string(kLoadList1) + "22");
  // A misplaced mark is no mark of the answer's own: the letters match, so it is right too.
  const std::vector<std::string> expected = {"right", "right", "right", "wrong"};
  EXPECT_EQ(verdicts, expected);
}

}  // namespace
}  // namespace quillow::testing
