// The listing of a word list: heading, panel, entry lines with their dots, and the prompts.
#include "wordlists/look_at_list.h"

#include "cyrillic/letter_state.h"
#include "cyrillic/mixed_text.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/vocabulary_file.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

constexpr int kFirstEntryRow = 5;
constexpr int kEnglishColumn = 7;
constexpr int kLastDotColumn = 42;
constexpr int kRussianColumn = 44;  // pixel column 344

// The panel and the heading of a page: light grey for the heading, then white.
void drawPage(Session& session) {
  Console& console = session.console;
  drawBevelPanel(console, 15, 30, 615, 300);
  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 2, 25, "You are looking at " + session.wordLists.listName);
  console.SetColours(colour::kWhite, colour::kBlue);
}

void drawEntryLine(Session& session, const WordPair& pair, int row) {
  Console& console = session.console;
  const int dots = kLastDotColumn - kEnglishColumn + 1 - static_cast<int>(pair.english.size());
  printClippedAt(console, row, kEnglishColumn, pair.english + repeated('.', dots));
  TextPen& pen = session.letters.pen;
  pen.moveTo(row, kRussianColumn);
  DrawMixedText(console, session.letters.glyphs, pen, pair.russian);
}

// Waits for Enter (true) or Esc (false); every other key is ignored.
bool waitForEnterOrEsc(Console& console) {
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) return true;
    if (key.isCharacter(keys::kEsc)) return false;
  }
}

}  // namespace

Place lookAtList(Session& session) {
  Console& console = session.console;
  if (!runFileNumberPrompt(session, FileWorkflow::LookAt)) return session.routes.fileMenu;
  if (!loadList(session)) return session.routes.fileMenu;

  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.SetColours(colour::kWhite, colour::kBlue);
  console.ClearScreen();
  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 2, 25, "You are looking at " + session.wordLists.listName);
  console.SetColours(colour::kWhite, colour::kBlue);
  drawBevelPanel(console, 15, 30, 615, 300);
  console.MoveCursor(std::nullopt, std::nullopt, false);

  // Every record of the file is listed, however many the list holds.
  const std::vector<WordPair>& pairs = session.wordLists.loaded.pairs;
  int row = kFirstEntryRow;
  // What F12 speaks: the Russian of the page's pairs in order, each ending a sentence.
  std::string pageRussian;
  for (std::size_t k = 1; k <= pairs.size(); ++k) {
    drawEntryLine(session, pairs[k - 1], row);
    pageRussian += pairs[k - 1].russian + ". ";
    console.SetSpokenRussian(pageRussian);
    ++row;
    if (k % kEntriesPerPage != 0) continue;
    console.SetColours(colour::kLightGrey, colour::kBlue);
    printAt(console, 24, 21, "Press <Enter> to see more vocabulary.");
    console.SetColours(colour::kWhite, colour::kBlue);
    if (!waitForEnterOrEsc(console)) return session.routes.fileMenu;
    console.SetColours(colour::kLightGrey, colour::kBlue);
    drawPage(session);
    row = kFirstEntryRow;
    pageRussian.clear();
    console.SetSpokenRussian(pageRussian);
  }

  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 24, 19, "Press <Enter> to return to the main menu.  ");
  console.SetColours(colour::kWhite, colour::kBlue);
  waitForEnterOrEsc(console);
  return session.routes.fileMenu;
}

}  // namespace quillow
