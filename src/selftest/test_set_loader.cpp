// Loading the chosen range of lists into the TestSet, with its two limits.
#include <string>
#include <string_view>

#include "console/channel_file.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"
#include "wordlists/list_file_name.h"
#include "wordlists/list_size.h"
#include "wordlists/records.h"

namespace quillow {

namespace {

// Reads the chosen lists one after another into the test set and goes on to the test kind menu if
// the number of pairs is within the limits. loadTestSet adds to the current wordCount, which
// testSetChooser has set to 0. Too many or too few pairs lead to a notice built by limitScreen,
// which waits for Esc, marks the load as cancelled and returns to the test menu.
Place limitScreen(Session& session, int left, int right, int column, std::string_view message) {
  Console& console = session.console;
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 9, 11, left, right);
  printAt(console, 10, column, message);
  console.MoveCursor(24, 22, false);
  console.SetColours(colour::kBlack, colour::kCyan);
  console.PrintText("Press  <Esc>  to return to the menu.");
  console.SetColours(colour::kWhite, colour::kBlue);
  // The body is empty on purpose: keys other than Esc are read and dropped.
  while (!console.WaitKey().isCharacter(keys::kEsc)) {
  }
  session.tester.loadCancelled = true;
  return Place{testMenu};
}

}  // namespace

Place tooManyWordsScreen(Session& session) {
  return limitScreen(session, 13, 67, 17,
                     "You cannot test more than " + mostPairsText() + " words at a time.");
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
    // The same channel number serves each list in turn, so this object lives for one pass of the
    // loop only.
    const ChannelFile list(console, listFileName(std::to_string(number), ListNameCase::Stored),
                           FileMode::Input, kListChannel);
    while (!console.AtEndOfFile(list.channel())) {
      // The 201st pair is never read, and the count stays at the pairs held.
      if (set.wordCount >= kMaxTestWords) return Place{tooManyWordsScreen};
      const std::optional<WordPair> pair = readRecord(console, list.channel());
      if (!pair) break;  // only blanks or line ends were left
      // The count goes up first because slots start at 1.
      ++set.wordCount;
      set.pair(set.wordCount) = *pair;
      // The list number is kept beside the pair so that reviewMissed can carry it over into a
      // missed list.
      set.listOf(set.wordCount) = static_cast<std::int16_t>(number);
      // The keyboard is polled once per pair, so Esc can break off a long load between two
      // records.
      if (console.PollKey().isCharacter(keys::kEsc)) {
        tester.loadCancelled = true;
        return Place{testMenu};
      }
      console.MoveCursor(10, 45, false);
      console.PrintNumber(set.wordCount, true);
    }
  }
  // The minimum applies to the whole range, so a short list can be tested together with others.
  if (set.wordCount < kMinTestWords) return Place{tooFewWordsScreen};
  // Each pair is to be asked once in each direction, so both counts start full; scoreAnswer lowers
  // the one it has scored.
  tester.remainingRussianToEnglish = set.wordCount;
  tester.remainingEnglishToRussian = set.wordCount;
  return Place{testKindMenu};
}

}  // namespace quillow
