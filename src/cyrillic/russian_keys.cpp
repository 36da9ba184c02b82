// The key layout: the six steps of classification, and the echo.
#include "cyrillic/russian_keys.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "cyrillic/letter_codes.h"
#include "cyrillic/mixed_text.h"

namespace quillow {

namespace {

bool isOneOf(const KeyPress& key, std::string_view set) {
  return key.bytes.size() == 1 && set.find(key.bytes[0]) != std::string_view::npos;
}

// The layout's results by key code, for the rows matched by key code and for the rows of one
// character taken before the look-up; made once from the layout table.
struct LayoutLookUp {
  std::array<RussianKeyResult, 256> byKeyCode{};
  std::array<RussianKeyResult, 256> byCharacter{};
};

const LayoutLookUp& layoutLookUp() {
  static const LayoutLookUp lookUp = [] {
    LayoutLookUp made;
    for (const LayoutLetter& row : kRussianLayout) {
      RussianKeyResult& slot = row.key.match == LayoutKey::Match::KeyCode
                                   ? made.byKeyCode[row.key.code]
                                   : made.byCharacter[row.key.code];
      if (slot.kind == RussianKeyResult::Kind::Ignored) slot = russianKeyResultOf(row.letter);
    }
    return made;
  }();
  return lookUp;
}

}  // namespace

RussianKeyResult russianKeyResultOf(std::string_view letter) {
  for (const LetterShape& shape : kLetterShapes) {
    if (letter == shape.utf8) return RussianKeyResult::Letter(shape.code);
  }
  for (const LookAlikeLetter& lookAlike : kLookAlikeLetters) {
    if (letter == lookAlike.utf8) {
      return RussianKeyResult::Plain(static_cast<std::uint8_t>(lookAlike.latin));
    }
  }
  return RussianKeyResult::Ignored();
}

RussianKeyResult classifyRussianKey(const KeyPress& key) {
  if (key.empty()) return RussianKeyResult::Ignored();
  // A Russian letter the keyboard's layout typed is that letter; any other key types by its
  // place on the US layout, which the template shows.
  if (!key.typedLetter.empty()) {
    const RussianKeyResult letter = russianKeyResultOf(key.typedLetter);
    if (letter.kind != RussianKeyResult::Kind::Ignored) return letter;
  }
  if (!key.usPosition.empty()) return classifyRussianKey(KeyPress{key.usPosition, "", ""});
  // 1. Look-alike Latin characters stand for themselves.
  if (isOneOf(key, kLookAlikeKeys))
    return RussianKeyResult::Plain(static_cast<std::uint8_t>(key.bytes[0]));
  // 2. Control characters.
  if (key.first() >= 1 && key.first() <= 32) return RussianKeyResult::Ignored();
  // 3. Four one-character presses whose codes an extended key shares.
  if (key.bytes.size() == 1) {
    const RussianKeyResult& own = layoutLookUp().byCharacter[static_cast<std::size_t>(key.first())];
    if (own.kind != RussianKeyResult::Kind::Ignored) return own;
  }
  // 4. Refused one-character presses.
  if (isOneOf(key, kRefusedKeys)) return RussianKeyResult::Ignored();
  // 5. Ctrl+Backspace.
  if (key.first() == keys::kCtrlBackspace) return RussianKeyResult::Ignored();
  // 6. Everything else by its key code.
  return layoutLookUp().byKeyCode[static_cast<std::size_t>(key.code())];
}

void echoRussianKey(Console& console, const GlyphTable& glyphs, const RussianKeyResult& result,
                    int row, int column) {
  if (result.kind == RussianKeyResult::Kind::Ignored) return;
  console.MoveCursor(row, column);
  const bool lookAlikeKey =
      result.kind == RussianKeyResult::Kind::Plain &&
      kLookAlikeKeys.find(static_cast<char>(result.byte)) != std::string_view::npos;
  if (!lookAlikeKey) {
    console.PrintText(" ");
    console.MoveCursor(row, column);
  }
  if (result.kind == RussianKeyResult::Kind::Plain) {
    console.PrintText(std::string(1, static_cast<char>(result.byte)));
  } else {
    DrawLetterInCell(console, glyphs, result.byte, row, column);
  }
}

}  // namespace quillow
