// Creating, opening and loading the word-list files.
#include "wordlists/vocabulary_file.h"

#include <vector>

#include "cyrillic/line_editor.h"
#include "shell/framed_box.h"
#include "shell/screen_text.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/records.h"

namespace quillow {

void makeListFromScratchFile(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.state.wordLists;
  console.OpenFile(kScratchFileName, FileMode::Output, kListChannel);
  console.CloseAll();
  lists.renamePending = true;
  console.RenameFile(kScratchFileName, lists.listName);
  lists.renamePending = false;
}

Place openNewListForOutput(Session& session) {
  WordListState& lists = session.state.wordLists;
  session.console.OpenFile(lists.listName, FileMode::Output, kListChannel);
  lists.entryMode = EntryMode::NewList;
  return Place{startWordPairEntry};
}

void openListForAdding(Console& console, const std::string& name) {
  console.OpenFile(name, FileMode::Input, kExistenceTestChannel);
  console.CloseAll();
  console.OpenFile(name, FileMode::Append, kListChannel);
}

bool loadList(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.state.wordLists;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(15, 3);
  console.ClearScreen();
  lists.numberPromptActive = false;
  lists.listName = listFileName(lists.numberText);
  console.OpenFile(lists.listName, FileMode::Input, kListChannel);
  drawFramedBox(console, 9, 11, 28, 50);
  console.MoveCursor(10, 31, false);
  console.PrintText("loading...");
  std::vector<WordPair> pairs;
  while (!console.AtEndOfFile(kListChannel)) {
    std::optional<WordPair> pair = readRecord(console, kListChannel);
    if (!pair) break;  // only blanks or line ends were left
    pairs.push_back(std::move(*pair));
    if (console.PollKey().isCharacter(keys::kEsc)) {
      console.CloseAll();
      return false;
    }
    console.MoveCursor(10, 42);
    console.PrintNumber(static_cast<int>(pairs.size()));
  }
  console.CloseAll();
  lists.loaded.pairs = std::move(pairs);
  return true;
}

}  // namespace quillow
