// The pair entry screen: set-ups, the two fields, and the over-long expression message.
#include "wordlists/pair_entry.h"

#include <string>

#include "cyrillic/expression_field.h"
#include "cyrillic/keyboard_template.h"
#include "cyrillic/letter_state.h"
#include "kit/box_characters.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/edit_hooks.h"
#include "wordlists/pair_confirmation.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

// Takes a word pair from the keyboard, English first and then Russian, and leaves it as the draft
// in session.wordLists for the confirmation. The screens do not call one another: each returns the
// Place that follows, and the caller goes there. The full set-up with its screen mode is done
// once, while a further pair enters at runWordPairEntry, which repaints only the heading, the
// bottom rows and the panel.
constexpr const char* kEscHint = "        <Esc> = save file and go to main menu        ";

void drawFieldPrompt(Console& console, int row, const char* prompt) {
  console.SetColours(colour::kLightCyan, colour::kBlue);
  printAt(console, row, 7, prompt);
  // The rule covers columns 40 to 72 on the row below the prompt: row 9 for English, row 15 for
  // Russian.
  printAt(console, row + 1, 40, repeated(box::kSingleHorizontal, 33));
  console.SetColours(colour::kWhite, colour::kBlue);
}

// Both fields in turn; names the place that follows.
Place runFields(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  // Emptied first, so that leaving by Esc or by an over-long text keeps no earlier pair; it is
  // filled only when both fields are finished.
  lists.draft = WordPair{};

  ExpressionField english = ExpressionField::english();
  startExpressionField(console, english);
  switch (editExpressionField(console, session.letters.glyphs, english)) {
    case FieldOutcome::Esc:
      return session.routes.fileMenu;
    case FieldOutcome::Overflow:
      return Place{expressionTooLong};
    case FieldOutcome::Finished:
      break;
  }

  showKeyboardTemplate(console, session.letters.glyphs);
  drawFieldPrompt(console, 14, "Type Russian word or expression: ");
  ExpressionField russian = ExpressionField::russian();
  startExpressionField(console, russian);
  switch (editExpressionField(console, session.letters.glyphs, russian)) {
    case FieldOutcome::Esc:
      // Esc gives up this pair alone: the English text lives only in a local, so it is lost and
      // entry restarts at the first field.
      return Place{runWordPairEntry};
    case FieldOutcome::Overflow:
      return Place{expressionTooLong};
    case FieldOutcome::Finished:
      break;
  }
  lists.draft = WordPair{english.text, russian.text};
  return Place{pairConfirmation};
}

}  // namespace

Place startWordPairEntry(Session& session) {
  Console& console = session.console;
  console.SetScreenMode(ScreenMode::GraphicsScreen);
  console.SetColours(colour::kWhite, colour::kBlue);
  console.ClearScreen();
  if (session.wordLists.entryMode == EntryMode::Change) return Place{startChange};
  return Place{runWordPairEntry};
}

Place runWordPairEntry(Session& session) {
  Console& console = session.console;
  const WordListState& lists = session.wordLists;
  console.SetColours(colour::kLightGrey);
  if (lists.entryMode != EntryMode::Change)
    drawListHeading(console, lists.entryMode, lists.listName);
  // Blanked before the hint goes on row 24, so nothing from the previous round shows around it.
  for (int row = 20; row <= 25; ++row) printAt(console, row, 1, std::string(80, ' '));
  printAt(console, 24, 12, kEscHint);
  // Called directly, not returned as a Place, so the panel and the fields belong to this same
  // step.
  return runWordPairEntryForChange(session);
}

Place runWordPairEntryForChange(Session& session) {
  Console& console = session.console;
  drawBevelPanel(console, 15, 40, 615, 245);
  drawFieldPrompt(console, 8, "Type English word or expression: ");
  return runFields(session);
}

Place expressionTooLong(Session& session) {
  Console& console = session.console;
  session.wordLists.draft = WordPair{};
  // This leaves the graphics screen, so the way back to the entry has to be startWordPairEntry,
  // which sets that mode again; runWordPairEntry sets none.
  console.SetScreenMode(ScreenMode::TextScreen);
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, 8, 12, 12, 67);
  console.SetColours(colour::kWhite, colour::kBlue);
  printAt(console, 10, 18,
          "Your expression cannot exceed " + maxExpressionLengthText() + " characters.");
  console.SetColours(colour::kBlack, colour::kCyan);
  printAt(console, 24, 28, "Press <Enter> to continue.");
  console.SetColours(colour::kWhite, colour::kBlue);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) return session.routes.fileMenu;
    // The entry starts again on a cleared graphics screen, by mode.
    if (key.isCharacter(keys::kEnter)) return Place{startWordPairEntry};
  }
}

}  // namespace quillow
