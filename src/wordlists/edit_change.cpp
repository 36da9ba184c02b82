// The change of one entry while a list is edited: its start and the stored replacement.
#include "console/console.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/edit_hooks.h"
#include "wordlists/edit_list.h"
#include "wordlists/pair_entry.h"
#include "wordlists/word_list_state.h"

namespace quillow {

Place startChange(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  if (console.screenMode() != ScreenMode::GraphicsScreen) {
    console.SetScreenMode(ScreenMode::GraphicsScreen);
    console.SetColours(colour::kWhite, colour::kBlue);
  }
  console.ClearScreen();
  lists.entryMode = EntryMode::Change;
  console.SetColours(colour::kLightGrey);
  printAt(console, 2, 24, "  You are editing:   " + lists.listName);
  printAt(console, 24, 20, "Type in the replacement word or phrase.");
  console.SetColours(colour::kWhite);
  return Place{runWordPairEntryForChange};
}

Place storeReplacement(Session& session) {
  WordListState& lists = session.wordLists;
  // The replacement takes the place of the entry on screen; that entry is not copied.
  const auto onScreen = static_cast<std::size_t>(lists.edit.reviewPosition - 1);
  if (onScreen < lists.loaded.pairs.size())
    lists.edit.changes.emplace_back(lists.loaded.pairs[onScreen], lists.draft);
  lists.edit.edited.push_back(lists.draft);
  lists.draft = WordPair{};
  session.console.ClearScreen();
  return Place{reviewNextEntry};
}

}  // namespace quillow
