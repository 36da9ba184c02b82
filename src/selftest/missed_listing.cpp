// The listing of missed pairs under the results summary, eleven lines to a page.
#include <string>
#include <vector>

#include "cyrillic/letter_state.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "selftest/answer_frames.h"
#include "selftest/results.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

namespace {

// Lists the wrongly answered pairs beneath the results summary, page by page. missedLines turns
// the two status arrays into display lines, drawMissedLine draws one of them as two columns joined
// by dots, and listMissed sets them out from row 8 and pauses when a page is full. After a pause
// the screen is wiped and the summary redrawn, but the new panel waits until there is a line to
// put in it. Both exits lead to testMenu.
struct MissedLine {
  std::string first;
  std::string second;
  bool firstIsRussian = false;
};

// English ... Russian for a pair missed from English to Russian, then Russian ... English for
// one missed from Russian to English, pair by pair.
std::vector<MissedLine> missedLines(const TesterState& tester) {
  std::vector<MissedLine> lines;
  for (int slot = 1; slot <= tester.testSet.wordCount; ++slot) {
    const WordPair& pair = tester.testSet.pair(slot);
    // Slots count from 1 and the status arrays from 0, so slot 1 is found at index 0.
    const auto index = static_cast<std::size_t>(slot - 1);
    if (tester.statusEnglishToRussian[index] == AnswerStatus::AnsweredWrong) {
      lines.push_back({pair.english, pair.russian, false});
    }
    // Not an else: a pair missed in both directions gives two lines in a row, each beginning with
    // the language that was asked.
    if (tester.statusRussianToEnglish[index] == AnswerStatus::AnsweredWrong) {
      lines.push_back({pair.russian, pair.english, true});
    }
  }
  return lines;
}

void drawMissedLine(Session& session, int row, const MissedLine& line) {
  Console& console = session.console;
  drawExpression(console, session.letters.glyphs, session.letters.pen, row, 8, line.first,
                 line.firstIsRussian);
  const int length = static_cast<int>(line.first.size());
  // The dots run up to column 43, just before the second expression. With a first expression of 10
  // characters they start at column 18 and number 26.
  printClippedAt(console, row, 8 + length, repeated('.', 36 - length));
  drawExpression(console, session.letters.glyphs, session.letters.pen, row, 44, line.second,
                 !line.firstIsRussian);
}

bool waitEnterOrEsc(Console& console) {
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) return true;
    if (key.isCharacter(keys::kEsc)) return false;
  }
}

}  // namespace

Place listMissed(Session& session) {
  Console& console = session.console;
  drawBevelPanel(console, 15, 35, 625, 300);
  console.MoveCursor(6, 22);
  console.PrintText("The following vocabulary was missed:", true);
  console.PrintText("", true);
  int row = 8;
  int counter = 1;
  bool continuation = false;
  bool pageHasLine = false;
  for (const MissedLine& line : missedLines(session.tester)) {
    if (continuation && !pageHasLine) {
      drawBevelPanel(console, 15, 35, 625, 300);
      printAt(console, 6, 22, "The following vocabulary was also missed:");
    }
    drawMissedLine(session, row, line);
    ++counter;
    ++row;
    pageHasLine = true;
    // counter runs one ahead of the lines drawn, so it reaches 12 after eleven lines, on rows 8 to
    // 18. The extra increment below makes it 13 for the next page, which then breaks at 24, again
    // after eleven lines; without it the second page would take twelve.
    if (counter % 12 == 0) {
      console.SetColours(colour::kLightGrey);
      printAt(console, 24, 14, "Press <Enter> to see if you missed more vocabulary.");
      console.SetColours(colour::kWhite);
      if (!waitEnterOrEsc(console)) return Place{testMenu};
      console.ClearScreen();
      ++counter;
      continuation = true;
      pageHasLine = false;
      showResultsSummary(session);
      row = 8;
    }
  }
  // True when nothing was missed, and also when the last page came out exactly full, as with 11 or
  // 22 lines.
  if (!pageHasLine) {
    console.SetScreenMode(ScreenMode::TextScreen);
    console.SetColours(colour::kBlack, colour::kCyan);
    console.ClearScreen();
    drawFramedBox(console, 8, 12, 16, 62);
    printAt(console, 10, 22, "There is no more missed vocabulary.");
    console.SetColours(colour::kBlack, colour::kCyan);
    printAt(console, 24, 22, "Press <Enter> to return to the menu.");
    console.MoveCursor(std::nullopt, std::nullopt, false);
  } else {
    printAt(console, 24, 22, "Press <Enter> to return to the menu.");
  }
  // The result is not used, since Enter and Esc lead to the same menu here.
  waitEnterOrEsc(console);
  return Place{testMenu};
}

}  // namespace quillow
