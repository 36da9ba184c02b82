// The start of an edit and the EditReview of one entry with its keys.
#include "wordlists/edit_list.h"

#include <algorithm>

#include "cyrillic/letter_state.h"
#include "cyrillic/mixed_text.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/edit_hooks.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/vocabulary_file.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

// Walks through a loaded list one entry at a time and collects the entries that are to stay in a
// second list. editList asks for the file, loads it and resets the edit state; reviewNextEntry
// then shows one entry and returns itself as the next Place until the list ends or the user
// leaves. The review position and the edited list in the session carry the progress between these
// calls, and startChange and storeReplacement share them.
void drawEditReview(Session& session, const WordPair& pair) {
  Console& console = session.console;
  console.SetColours(colour::kWhite, colour::kBlue);
  drawBevelPanel(console, 15, 40, 615, 245);
  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 2, 24, "  You are editing:   " + session.wordLists.listName);
  console.SetColours(colour::kLightCyan, colour::kBlue);
  printAt(console, 8, 20, "English:   ");
  console.SetColours(colour::kWhite, colour::kBlue);
  printClippedAt(console, 8, 31, pair.english);
  console.SetColours(colour::kLightCyan, colour::kBlue);
  printAt(console, 12, 20, "Russian:   ");
  console.SetColours(colour::kWhite, colour::kBlue);
  // The pen is placed first because DrawMixedText is given no position of its own.
  session.letters.pen.moveTo(12, 31);
  DrawMixedText(console, session.letters.glyphs, session.letters.pen, pair.russian);
  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 24, 2,
          "<K> = keep   <D> = delete   <C> = change   <F> = finished   <Esc> = main menu");
  console.SetColours(colour::kWhite, colour::kBlue);
}

}  // namespace

Place editList(Session& session) {
  WordListState& lists = session.wordLists;
  // If either step fails, the edit state of the session is left as it was.
  if (!runFileNumberPrompt(session, FileWorkflow::Edit)) return session.routes.fileMenu;
  if (!loadList(session)) return session.routes.fileMenu;
  lists.edit = EditState{};
  lists.entryMode = EntryMode::Change;
  session.console.SetScreenMode(ScreenMode::GraphicsScreen);
  return Place{reviewNextEntry};
}

Place reviewNextEntry(Session& session) {
  WordListState& lists = session.wordLists;
  EditState& edit = lists.edit;
  // Each entry into this function moves on by one, so whoever returns this Place must be done with
  // the current entry. The position counts from 1: going from 2 to 3 shows pairs[2].
  edit.reviewPosition += 1;
  // A list longer than the EditedList is reviewed up to its last slot; the rest is kept.
  const int reviewed = std::min(lists.loaded.count(), kEditedListSlots);
  if (edit.reviewPosition > reviewed) return Place{editedFileWriter};
  const WordPair& pair = lists.loaded.pairs[static_cast<std::size_t>(edit.reviewPosition - 1)];
  drawEditReview(session, pair);
  for (;;) {
    const KeyPress key = session.console.WaitKey();
    if (key.isCharacter('K') || key.isCharacter('k')) {
      // Keeping means copying. For a deletion nothing is pushed, and the entry is simply absent
      // from the edited list.
      edit.edited.push_back(pair);
      return Place{reviewNextEntry};
    }
    if (key.isCharacter('D') || key.isCharacter('d')) return Place{reviewNextEntry};
    // The position stays on this entry, and storeReplacement uses it to pair the old entry with
    // the new one, pushes the draft and comes back here for the next.
    if (key.isCharacter('C') || key.isCharacter('c')) return Place{startChange};
    // The entry on screen has not been pushed at this point, and the position still names it.
    if (key.isCharacter('F') || key.isCharacter('f')) return Place{editedFileWriter};
    if (key.isCharacter(keys::kEsc)) return session.routes.fileMenu;
  }
}

}  // namespace quillow
