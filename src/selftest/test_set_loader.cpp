// Loading the chosen range of lists into the TestSet, with its two limits.
#include <string>

#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"
#include "wordlists/records.h"

namespace quillow {

namespace {

std::string testListName(int number) { return "RUSS" + std::to_string(number) + ".DAT"; }

Place limitScreen(Session& session, int left, int right, int column, const char* message) {
  Console& console = session.console;
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 9, 11, left, right);
  printAt(console, 10, column, message);
  console.MoveCursor(24, 22, false);
  console.SetColours(colour::kBlack, colour::kCyan);
  console.PrintText("Press  <Esc>  to return to the menu.");
  console.SetColours(colour::kWhite, colour::kBlue);
  while (!console.waitKey().isCharacter(keys::kEsc)) {
  }
  session.tester.loadCancelled = true;
  return Place{testMenu};
}

}  // namespace

Place tooManyWordsScreen(Session& session) {
  return limitScreen(session, 13, 67, 17, "You cannot test more than 200 words at a time.");
}

Place tooFewWordsScreen(Session& session) {
  return limitScreen(session, 15, 67, 20, "You must have at least 4 words in your file.");
}

Place loadTestSet(Session& session) {
  Console& console = session.console;
  TesterState& tester = session.tester;
  TestSet& set = tester.testSet;
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 9, 11, 28, 50);
  console.MoveCursor(10, 32, false);
  console.PrintText("loading... ", true);
  for (int number = tester.visit.firstList; number <= tester.visit.lastList; ++number) {
    console.OpenFile(testListName(number), FileMode::Input, kListChannel);
    while (!console.AtEndOfFile(kListChannel)) {
      // The 201st pair is never read, and the count stays at the pairs held.
      if (set.wordCount >= kMaxTestWords) {
        console.CloseAll();
        return Place{tooManyWordsScreen};
      }
      const std::optional<WordPair> pair = readRecord(console, kListChannel);
      if (!pair) break;  // only blanks or line ends were left
      ++set.wordCount;
      set.pair(set.wordCount) = *pair;
      set.listOf(set.wordCount) = static_cast<std::int16_t>(number);
      if (console.PollKey().isCharacter(keys::kEsc)) {
        console.CloseAll();
        tester.loadCancelled = true;
        return Place{testMenu};
      }
      console.MoveCursor(10, 45, false);
      console.PrintNumber(set.wordCount, true);
    }
    console.CloseAll();
  }
  if (set.wordCount < kMinTestWords) return Place{tooFewWordsScreen};
  tester.remainingRussianToEnglish = set.wordCount;
  tester.remainingEnglishToRussian = set.wordCount;
  return Place{testKindMenu};
}

}  // namespace quillow
