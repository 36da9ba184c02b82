// One input line of the pair entry screen: an English or a Russian expression field.
#pragma once

#include <string>

#include "console/console.h"
#include "console/key_press.h"
#include "cyrillic/glyph_table.h"

namespace quillow {

// The longest expression a field takes, in bytes (a letter code is one byte).
inline constexpr int kMaxExpressionLength = 32;

// The limit as the texts that name it write it: "32".
inline std::string maxExpressionLengthText() { return std::to_string(kMaxExpressionLength); }

enum class FieldLanguage { English, Russian };

// How the key loop of a field ended.
enum class FieldOutcome { Finished, Esc, Overflow };

struct ExpressionField {
  FieldLanguage language = FieldLanguage::English;
  int row = 8;           // 8 for English, 14 for Russian
  int firstColumn = 40;  // the text starts right after the prompt
  std::string text;      // English: printable ASCII; Russian: a MixedText

  // The cell of the underline cursor, right after the text.
  int cursorColumn() const { return firstColumn + static_cast<int>(text.size()); }

  static ExpressionField english() { return ExpressionField{FieldLanguage::English, 8, 40, {}}; }
  static ExpressionField russian() { return ExpressionField{FieldLanguage::Russian, 14, 40, {}}; }
};

// The English field takes space . ; ' ( ) - ? and the letters A-Z, a-z, one character each.
bool isEnglishFieldKey(const KeyPress& key);

// Prints the underline cursor in the field's first cell (text emptied), in the current colours.
void startExpressionField(Console& console, ExpressionField& field);

// The key loop of one field, in white on blue. Ends with Finished (Enter with text; the
// English field then prints a blank over its cursor), Esc, or Overflow once the text holds
// more than the longest expression (the byte that made it too long is shown first). While a
// Russian field is edited, F12 speaks the Russian typed so far.
FieldOutcome editExpressionField(Console& console, const GlyphTable& glyphs,
                                 ExpressionField& field);

}  // namespace quillow
