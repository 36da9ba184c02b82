// The file-number prompt: its four layouts, its keys and the rules for the typed text.
#include "wordlists/file_number_prompt.h"

#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "wordlists/directory_listing.h"
#include "wordlists/number_text.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

// Asks for a list number key by key and hands back a text only once it passes every test. The
// workflow chooses the layout and the entry mode. An inner loop then gathers keys in a local
// field, while the outer loop redraws the screen and starts again with an empty field. The
// session's number text is written on acceptance alone, so leaving the prompt keeps the earlier
// one.
struct PromptLayout {
  int boxTop = 8, boxBottom = 12, boxLeft = 12, boxRight = 68;
  int row = 10, column = 16;
  const char* text = "";
  int inputColumn = 62;
};

PromptLayout layoutFor(FileWorkflow workflow) {
  switch (workflow) {
    case FileWorkflow::NewList:
      return {8, 12, 12, 68, 10, 16, "What number file do you want this file to be? ", 62};
    case FileWorkflow::Edit:
      // The input column depends on the text's length: 33 characters from column 22 end just
      // before column 55. A longer text needs a larger input column, or typing would overwrite it.
      return {8, 12, 12, 68, 10, 22, "Which file do you want to edit?  ", 55};
    case FileWorkflow::AddTo:
      return {8, 12, 10, 68, 10, 22, "Which file do you want to add to?  ", 57};
    case FileWorkflow::LookAt:
      return {8, 12, 10, 69, 10, 21, "Which file do you want to look at?  ", 56};
  }
  return {};
}

void drawPrompt(Session& session, FileWorkflow workflow, const PromptLayout& layout) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  switch (workflow) {
    case FileWorkflow::NewList:
      lists.entryMode = EntryMode::NewList;
      break;
    case FileWorkflow::Edit:
      lists.entryMode = EntryMode::Change;
      break;
    case FileWorkflow::AddTo:
      lists.entryMode = EntryMode::AddTo;
      break;
    // No entry mode belongs to looking at a list, so the one set earlier stays.
    case FileWorkflow::LookAt:
      break;
  }
  lists.numberPromptActive = true;
  DirectoryHint(console);
  drawFramedBox(console, layout.boxTop, layout.boxBottom, layout.boxLeft, layout.boxRight);
  printAt(console, layout.row, layout.column, layout.text);
  console.MoveCursor(layout.row, layout.inputColumn, true);
}

}  // namespace

// An empty text passes here; isAcceptedNumberText refuses it separately.
bool isFileNameText(std::string_view text) {
  static constexpr std::string_view kMarks = "!#$%&'()-@^_`{}~";
  for (char c : text) {
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && kMarks.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool isAcceptedNumberText(std::string_view text) {
  return !text.empty() && text.size() <= kMaxNumberTextLength && isListNumberInRange(text) &&
         isFileNameText(text);
}

bool runFileNumberPrompt(Session& session, FileWorkflow workflow) {
  Console& console = session.console;
  const PromptLayout layout = layoutFor(workflow);
  for (;;) {
    drawPrompt(session, workflow, layout);
    std::string field;
    for (bool redraw = false; !redraw;) {
      const KeyPress key = console.WaitKey();
      // Where the next character goes, taken before the key changes the field: with input column
      // 62 and two characters typed, a third lands in 64 and Backspace blanks 63.
      const int column = layout.inputColumn + static_cast<int>(field.size());
      if (key.isCharacter(keys::kEnter)) {
        if (isAcceptedNumberText(field)) {
          session.wordLists.numberText = field;
          return true;
        }
        redraw = true;
      } else if (key.isCharacter(keys::kBackspace)) {
        if (field.empty()) continue;
        console.MoveCursor(layout.row, column - 1);
        console.PrintText(" ");
        console.MoveCursor(layout.row, column - 1);
        field.pop_back();
      } else if (isDirectoryKey(key)) {
        DirectoryListing(console);
        redraw = true;
      } else if (key.isCharacter(keys::kEsc) || key.first() < ' ') {
        // Enter and Backspace also lie below the blank, so their branches must come first or they
        // would leave the prompt.
        return false;
      } else {
        console.MoveCursor(layout.row, column);
        console.PrintText(key.bytes);
        field += key.bytes;
        // Tested after the append, so a fourth character is drawn briefly and then the whole field
        // is dropped, not just that character.
        redraw = field.size() > kMaxNumberTextLength;
      }
    }
  }
}

}  // namespace quillow
