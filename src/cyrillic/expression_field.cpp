// The key loop of an expression field: echo, Backspace, Enter, Esc and the length limit.
#include "cyrillic/expression_field.h"

#include <string_view>

#include "cyrillic/russian_keys.h"
#include "kit/screen_text.h"

namespace quillow {

namespace {

// Runs one input line key by key: startExpressionField empties the text and draws the underline,
// then editExpressionField waits for keys until Enter, Esc or overflow ends the loop. An accepted
// key is drawn in the cursor's cell first and only then appended by accept. The cursor has no
// state of its own; its column follows from the text's length, so the order of drawing and
// changing the text matters.
constexpr std::string_view kEnglishMarks = " .;'()-?";

void printUnderline(Console& console, int row, int column) { printAt(console, row, column, "_"); }

// Appends one byte after it has been shown, and moves the underline on.
void accept(Console& console, ExpressionField& field, char byte) {
  field.text += byte;
  printUnderline(console, field.row, field.cursorColumn());
}

}  // namespace

bool isEnglishFieldKey(const KeyPress& key) {
  if (key.bytes.size() != 1) return false;
  const char c = key.bytes[0];
  if (kEnglishMarks.find(c) != std::string_view::npos) return true;
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void startExpressionField(Console& console, ExpressionField& field) {
  field.text.clear();
  printUnderline(console, field.row, field.cursorColumn());
}

FieldOutcome editExpressionField(Console& console, const GlyphTable& glyphs,
                                 ExpressionField& field) {
  for (;;) {
    // Tested on the turn after an append, so 32 bytes pass and the 33rd is already shown and
    // stored when the loop ends.
    if (static_cast<int>(field.text.size()) > kMaxExpressionLength) return FieldOutcome::Overflow;
    if (field.language == FieldLanguage::Russian) console.SetSpokenRussian(field.text);
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEnter)) {
      if (field.text.empty()) continue;
      if (field.language == FieldLanguage::English)
        printAt(console, field.row, field.cursorColumn(), " ");
      return FieldOutcome::Finished;
    }
    if (key.isCharacter(keys::kBackspace)) {
      if (field.text.empty()) continue;
      // The blank must come before pop_back: with 3 bytes from column 40 it clears column 43, and
      // the underline then lands on 42.
      printAt(console, field.row, field.cursorColumn(), " ");
      field.text.pop_back();
      // Printing repaints the whole cell, so a letter picture standing there goes too.
      printUnderline(console, field.row, field.cursorColumn());
      continue;
    }
    // Esc leaves what was typed in field.text.
    if (key.isCharacter(keys::kEsc)) return FieldOutcome::Esc;
    if (field.language == FieldLanguage::English) {
      if (!isEnglishFieldKey(key)) continue;
      printAt(console, field.row, field.cursorColumn(), key.bytes);
      accept(console, field, key.bytes[0]);
      continue;
    }
    const RussianKeyResult result = classifyRussianKey(key);
    if (result.kind == RussianKeyResult::Kind::Ignored) continue;
    echoRussianKey(console, glyphs, result, field.row, field.cursorColumn());
    accept(console, field, static_cast<char>(result.byte));
  }
}

}  // namespace quillow
