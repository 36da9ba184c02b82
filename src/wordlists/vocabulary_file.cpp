// Creating, opening and loading the word-list files.
#include "wordlists/vocabulary_file.h"

#include <vector>

#include "console/channel_file.h"
#include "console/errors.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "wordlists/list_file_name.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/pair_entry.h"
#include "wordlists/records.h"
#include "wordlists/word_list_state.h"

namespace quillow {

void makeListFromScratchFile(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  // A scratch file made new, exclusively: no file of the learner's can be taken for it. Made
  // private, it takes the mode of the program's own files (the umask's) before it is named.
  ScratchFile made = openScratchFile(console, "", kListChannel);
  // The list's name is taken, or the disk failed: the empty scratch file is of no more use,
  // and goes (or is removed at the next start).
  ScratchRemoval removal(console);
  removal.arm(made.name);
  lists.renamePending = true;
  console.files().GiveNewFileMode(made.file.channel());
  made.file.close();
  console.RenameFile(made.name, lists.listName);
  removal.letGo();
  lists.renamePending = false;
}

Place openNewListForOutput(Session& session) {
  WordListState& lists = session.wordLists;
  session.console.OpenFile(lists.listName, FileMode::Output, kListChannel);
  lists.entryMode = EntryMode::NewList;
  return Place{startWordPairEntry};
}

void openListForAdding(Console& console, const std::string& name) {
  std::string repair;
  {
    const ChannelFile existing(console, name, FileMode::Input, kExistenceTestChannel);
    repair = tailRepairText(console.files().InputBytes(existing.channel()));
  }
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
  lists.listName = listFileName(lists.numberText, ListNameCase::Shown);
  std::vector<WordPair> pairs;
  {
    const ChannelFile list(console, lists.listName, FileMode::Input, kListChannel);
    drawFramedBox(console, 9, 11, 28, 50);
    console.MoveCursor(10, 31, false);
    console.PrintText("loading...");
    while (!console.AtEndOfFile(list.channel())) {
      std::optional<WordPair> pair = readRecord(console, list.channel());
      if (!pair) break;  // only blanks or line ends were left
      pairs.push_back(std::move(*pair));
      if (console.PollKey().isCharacter(keys::kEsc)) return false;
      console.MoveCursor(10, 42);
      console.PrintNumber(static_cast<int>(pairs.size()));
    }
  }
  lists.loaded.pairs = std::move(pairs);
  return true;
}

}  // namespace quillow
