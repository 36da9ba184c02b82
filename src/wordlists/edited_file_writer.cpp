// The EditedFileWriter: the screen of the rewrite and the order of the records written.
#include <algorithm>

#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/edit_list.h"
#include "wordlists/edit_moves.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/word_list_state.h"

namespace quillow {

Place editedFileWriter(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 7, 14, 10, 68);
  console.SetColours(colour::kWhite, colour::kBlue);
  printAt(console, 9, 15, "An edited file called " + lists.listName + " is being created.");

  // The kept and replaced entries, then the entry on screen and all after it, unchanged.
  const std::vector<WordPair>& loaded = lists.loaded.pairs;
  std::vector<WordPair> contents = lists.edit.edited;
  const std::size_t firstUnreviewed =
      static_cast<std::size_t>(std::max(lists.edit.reviewPosition, 1) - 1);
  if (firstUnreviewed < loaded.size()) {
    contents.insert(contents.end(), loaded.begin() + static_cast<std::ptrdiff_t>(firstUnreviewed),
                    loaded.end());
  }
  rewriteList(console, lists.listName, contents);
  moveChangedCards(session);

  printAt(console, 12, 20, "Press <Enter> to return to the main menu.");
  for (;;) {
    if (console.WaitKey().isCharacter(keys::kEnter)) return session.routes.fileMenu;
  }
}

}  // namespace quillow
