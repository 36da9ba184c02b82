// Creating, opening and loading the word-list files.
#include "wordlists/vocabulary_file.h"

#include <vector>

#include "console/errors.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/pair_entry.h"
#include "wordlists/records.h"
#include "wordlists/word_list_state.h"

namespace quillow {

void makeListFromScratchFile(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  // A scratch file made new, exclusively: no file of the learner's can be taken for it.
  const std::string scratch = openScratchFile(console, "");
  console.CloseAll();
  lists.renamePending = true;
  try {
    console.RenameFile(scratch, lists.listName);
  } catch (const ErrorRaised&) {
    // The list's name is taken, or the disk failed: the empty scratch file is of no more use.
    try {
      console.RemoveFile(scratch);
    } catch (const ErrorRaised&) {
      // Removed at the next start.
    }
    throw;
  }
  lists.renamePending = false;
}

Place openNewListForOutput(Session& session) {
  WordListState& lists = session.wordLists;
  session.console.OpenFile(lists.listName, FileMode::Output, kListChannel);
  lists.entryMode = EntryMode::NewList;
  return Place{startWordPairEntry};
}

void openListForAdding(Console& console, const std::string& name) {
  console.OpenFile(name, FileMode::Input, kExistenceTestChannel);
  const std::string repair = tailRepairText(console.files().InputBytes(kExistenceTestChannel));
  console.CloseAll();
  console.OpenFile(name, FileMode::Append, kListChannel);
  // A list cut short (another program stopped while writing it) is first made whole as the
  // reader reads it, so that the pairs added after it stay pairs.
  if (!repair.empty()) console.WriteTextDurably(kListChannel, repair);
}

bool loadList(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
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
