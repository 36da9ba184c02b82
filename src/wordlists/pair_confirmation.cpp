// The pair confirmation screen and the heading of the pair entry.
#include "wordlists/pair_confirmation.h"

#include <algorithm>

#include "cyrillic/letter_state.h"
#include "kit/box_characters.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/edit_hooks.h"
#include "wordlists/pair_entry.h"
#include "wordlists/records.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

// A double-line box outline over rows top to top + 2, columns 31 to right; the inside is
// left alone so that text already drawn there stays.
void drawOutlineBox(Console& console, int top, int right) {
  const int inner = right - 32;
  printAt(console, top, 31,
          frameRow(box::kDoubleTopLeft, box::kDoubleHorizontal, inner, box::kDoubleTopRight));
  printAt(console, top + 1, 31, repeated(box::kDoubleVertical, 1));
  printAt(console, top + 1, right, repeated(box::kDoubleVertical, 1));
  printAt(console, top + 2, 31,
          frameRow(box::kDoubleBottomLeft, box::kDoubleHorizontal, inner, box::kDoubleBottomRight));
}

}  // namespace

void drawListHeading(Console& console, EntryMode mode, const std::string& listName) {
  switch (mode) {
    case EntryMode::NewList:
      printAt(console, 2, 20, "This file will be called:    " + listName);
      break;
    case EntryMode::AddTo:
      printAt(console, 2, 22, "  You are adding to:   " + listName);
      break;
    case EntryMode::Change:
      break;
  }
}

void drawPairOutline(Console& console, const GlyphTable& glyphs, TextPen& pen,
                     const WordPair& pair) {
  const int englishLength = static_cast<int>(pair.english.size());
  const int russianLength = static_cast<int>(pair.russian.size());
  console.SetColours(colour::kLightCyan, colour::kBlue);
  drawOutlineBox(console, 7, 38 + englishLength);
  console.SetColours(colour::kWhite);
  printAt(console, 8, 35, pair.english);
  pen.moveTo(10, 35);
  DrawMixedText(console, glyphs, pen, pair.russian);
  console.SetColours(colour::kLightCyan);
  drawOutlineBox(console, 9, 38 + russianLength);
  // The shared row: open between the two texts, with the joint where the shorter box ends.
  const int shorter = std::min(englishLength, russianLength);
  printAt(
      console, 9, 31,
      repeated(box::kDoubleVertical, 1) + std::string(static_cast<std::size_t>(shorter + 6), ' '));
  const int joint = englishLength > russianLength   ? box::kDoubleTopLeft
                    : englishLength < russianLength ? box::kDoubleBottomLeft
                                                    : box::kDoubleVertical;
  printAt(console, 9, 38 + shorter, repeated(joint, 1));
}

void drawSaveQuestionBox(Console& console) {
  printAt(console, 14, 33, "O.K. to save?   ");
  printAt(console, 13, 31,
          frameRow(box::kSingleTopLeft, box::kSingleHorizontal, 15, box::kSingleTopRight));
  printAt(console, 14, 31, repeated(box::kSingleVertical, 1));
  printAt(console, 14, 47, repeated(box::kSingleVertical, 1));
  printAt(console, 15, 31,
          frameRow(box::kSingleBottomLeft, box::kSingleHorizontal, 15, box::kSingleBottomRight));
}

Place pairConfirmation(Session& session) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  console.SetColours(colour::kLightCyan, colour::kBlue);
  console.ClearScreen();
  drawBevelPanel(console, 15, 40, 615, 250);
  drawPairOutline(console, session.letters.glyphs, session.letters.pen, lists.draft);
  console.SetSpokenRussian(lists.draft.russian);
  console.SetColours(colour::kLightCyan, colour::kBlue);
  drawSaveQuestionBox(console);
  console.SetColours(colour::kLightGrey);
  printAt(console, 24, 22, "Press <Enter> for yes or <N> for no.");
  console.SetColours(colour::kWhite, colour::kBlue);
  console.MoveCursor(std::nullopt, std::nullopt, false);
  for (;;) {
    const KeyPress key = console.WaitKey();
    if (key.isCharacter('N') || key.isCharacter('n')) {
      lists.draft = WordPair{};
      return Place{runWordPairEntry};
    }
    if (key.isCharacter(keys::kEnter)) {
      if (lists.entryMode == EntryMode::Change) return Place{storeReplacement};
      // One write and a flush: the record is on disk before the next pair is typed, and a
      // failed write raises its error with nothing of the record left in the file.
      writeRecord(console, kListChannel, lists.draft);
      lists.draft = WordPair{};
      return Place{runWordPairEntry};
    }
    if (key.isCharacter(keys::kEsc)) {
      lists.draft = WordPair{};
      return session.routes.fileMenu;
    }
  }
}

}  // namespace quillow
