// Making a new word list and adding to one, up to their pair entry.
#include "wordlists/new_list.h"

#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/list_file_name.h"
#include "wordlists/pair_entry.h"
#include "wordlists/vocabulary_file.h"
#include "wordlists/word_list_state.h"

namespace quillow {

// Each function is one step that returns the place to enter next, while the data travels in
// session.wordLists. Making a list asks for a number, shows the name for confirmation, creates the
// file and hands on to openNewListForOutput; adding opens an existing file and goes straight to
// pair entry. The list name has to be set before the file steps, which take it from there.
Place newList(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  if (!runFileNumberPrompt(session, FileWorkflow::NewList)) return session.routes.fileMenu;
  lists.numberPromptActive = false;
  lists.listName = listFileName(lists.numberText, ListNameCase::Shown);

  // The NameConfirmation.
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 7, 14, 12, 68);
  console.SetColours(colour::kWhite, colour::kBlue, colour::kBlack);
  console.MoveCursor(9, 19, false);
  console.PrintText("The new file will be called   " + lists.listName);
  printAt(console, 12, 33, "Is that O.K.?");
  console.SetColours(colour::kBlack, colour::kCyan);
  printAt(console, 24, 20, " Press <Enter> for yes or <N> for no. ");
  console.SetColours(colour::kWhite, colour::kCyan);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) return Place{createNewList};
    // Nothing has been created yet, so N can simply begin again at the number prompt.
    if (key.isCharacter('N') || key.isCharacter('n')) return Place{newList};
    if (key.isCharacter(keys::kEsc)) return session.routes.fileMenu;
  }
}

Place createNewList(Session& session) {
  // Raises an error when the name is taken, and the opening for output is then not reached.
  makeListFromScratchFile(session);
  return Place{openNewListForOutput};
}

Place addToList(Session& session) {
  WordListState& lists = session.wordLists;
  if (!runFileNumberPrompt(session, FileWorkflow::AddTo)) return session.routes.fileMenu;
  lists.numberPromptActive = false;
  lists.listName = listFileName(lists.numberText, ListNameCase::AddingTo);
  openListForAdding(session.console, lists.listName);
  // Set once the opening has succeeded; the heading and pairConfirmation choose their behaviour by
  // it.
  lists.entryMode = EntryMode::AddTo;
  return Place{startWordPairEntry};
}

}  // namespace quillow
