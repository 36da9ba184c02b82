// Drawing the keyboard template: outlines in light grey, letter pictures in white.
#include "cyrillic/keyboard_template.h"

#include <array>
#include <string>

#include "cyrillic/mixed_text.h"
#include "cyrillic/russian_keys.h"
#include "kit/box_characters.h"
#include "kit/screen_text.h"

namespace quillow {

namespace {

// The hint line's letters, typed with their Latin look-alike keys or with the letter keys; a
// letter stored as a letter code leaves a blank in the text for its picture.
constexpr std::array<const char*, 22> kHintLetters = {
    "А", "В", "С", "Е", "К", "М", "О", "Р", "Т", "Х", "У",
    "а", "в", "с", "е", "к", "м", "о", "р", "т", "х", "у",
};
constexpr int kHintRow = 25;
constexpr int kHintColumn = 34;

// One outline row: `first` at `from`, `line` up to `to` - 1 with `joint` every five columns,
// `last` at `to`.
std::string outlineRow(int from, int to, int first, int joint, int last) {
  std::string row(1, static_cast<char>(first));
  for (int column = from + 1; column < to; ++column) {
    row += static_cast<char>((column - from) % 5 == 0 ? joint : box::kSingleHorizontal);
  }
  row += static_cast<char>(last);
  return row;
}

// The letters of one row of keys: the capital (the key with Shift) at firstX + 40 k, the small
// letter 16 pixels further; a capital stored as its Latin look-alike stands as that text
// character in the key's first inner cell instead.
template <std::size_t N>
void drawKeyRow(Console& console, const GlyphTable& glyphs, const std::array<LayoutKeyCap, N>& row,
                int firstX, int y, int textRow, int firstInnerColumn) {
  for (int k = 0; k < static_cast<int>(N); ++k) {
    const LayoutKeyCap& key = row[static_cast<std::size_t>(k)];
    const RussianKeyResult capital = russianKeyResultOf(key.shifted.letter);
    if (capital.kind == RussianKeyResult::Kind::Plain) {
      printAt(console, textRow, firstInnerColumn + 5 * k,
              std::string(1, static_cast<char>(capital.byte)));
    } else {
      console.BlitXor(firstX + 40 * k, y, glyphs.image(capital.byte));
    }
    console.BlitXor(firstX + 16 + 40 * k, y,
                    glyphs.image(russianKeyResultOf(key.alone.letter).byte));
  }
}

}  // namespace

void drawKeyboardOutline(Console& console) {
  console.SetColours(colour::kLightGrey, colour::kBlue);
  printAt(console, 20, 15,
          outlineRow(15, 65, box::kSingleTopLeft, box::kSingleTeeDown, box::kSingleTopRight));
  for (int column = 15; column <= 65; column += 5)
    printAt(console, 21, column, repeated(box::kSingleVertical, 1));
  printAt(console, 22, 10,
          outlineRow(10, 70, box::kSingleTopLeft, box::kSingleCross, box::kSingleTopRight));
  for (int column = 10; column <= 70; column += 5)
    printAt(console, 23, column, repeated(box::kSingleVertical, 1));
  printAt(console, 24, 10,
          outlineRow(10, 70, box::kSingleBottomLeft, box::kSingleTeeUp, box::kSingleBottomRight));
}

void drawKeyboardLetters(Console& console, const GlyphTable& glyphs) {
  console.SetColours(colour::kWhite, colour::kBlue);
  drawKeyRow(console, glyphs, kFunctionKeyRow, 123, 281, 21, 16);
  drawKeyRow(console, glyphs, kNumberKeyRow, 83, 309, 23, 11);
}

void showKeyboardTemplate(Console& console, const GlyphTable& glyphs) {
  printAt(console, 23, 1, std::string(80, ' '));
  printAt(console, 24, 1, std::string(80, ' '));
  drawKeyboardOutline(console);
  drawKeyboardLetters(console, glyphs);
  console.SetColours(colour::kLightGrey);
  printAt(console, kHintRow, 1, "Use the regular letter keys for:");
  console.SetColours(colour::kWhite);
  std::string hint;
  for (const char* letter : kHintLetters) {
    const RussianKeyResult typed = russianKeyResultOf(letter);
    hint += typed.kind == RussianKeyResult::Kind::Plain ? static_cast<char>(typed.byte) : ' ';
    hint += ',';
  }
  hint.back() = '.';
  printAt(console, kHintRow, kHintColumn, hint);
  for (std::size_t i = 0; i < kHintLetters.size(); ++i) {
    const RussianKeyResult typed = russianKeyResultOf(kHintLetters[i]);
    if (typed.kind != RussianKeyResult::Kind::Letter) continue;
    DrawLetterInCell(console, glyphs, typed.byte, kHintRow, kHintColumn + 2 * static_cast<int>(i));
  }
  console.SetColours(colour::kWhite, colour::kBlue);
}

}  // namespace quillow
