// The Russian key layout: what one key press in a Russian field adds and how it is shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/key_press.h"
#include "cyrillic/glyph_table.h"
#include "cyrillic/russian_layout.h"

namespace quillow {

struct RussianKeyResult {
  enum class Kind { Plain, Letter, Ignored };
  Kind kind = Kind::Ignored;
  std::uint8_t byte = 0;  // Plain: a printable byte; Letter: a letter code 128-174

  static RussianKeyResult Plain(std::uint8_t b) { return {Kind::Plain, b}; }
  static RussianKeyResult Letter(std::uint8_t code) { return {Kind::Letter, code}; }
  static RussianKeyResult Ignored() { return {Kind::Ignored, 0}; }
  bool operator==(const RussianKeyResult&) const = default;
};

// What typing `letter` (one Russian letter in UTF-8) yields, by the letter table: `Letter` with
// its letter code, `Plain` with the Latin byte it is stored as; `Ignored` for anything else.
RussianKeyResult russianKeyResultOf(std::string_view letter);

// Classifies one key press (never Enter, Backspace or Esc; the caller handles those): by its
// Russian letter where the keyboard's layout typed one, else by its US position.
RussianKeyResult classifyRussianKey(const KeyPress& key);

// Shows the result in the cell at (row, column) of the graphics screen, where the field's
// underline stands; the cursor is not moved.
void echoRussianKey(Console& console, const GlyphTable& glyphs, const RussianKeyResult& result,
                    int row, int column);

}  // namespace quillow
