// The key layout: the six steps of classification, and the echo.
#include "cyrillic/russian_keys.h"

#include <string>
#include <string_view>

#include "cyrillic/letter_codes.h"
#include "cyrillic/mixed_text.h"

namespace quillow {

namespace {

bool isOneOf(const KeyPress& key, std::string_view set) {
  return key.bytes.size() == 1 && set.find(key.bytes[0]) != std::string_view::npos;
}

// The result of the first row of the layout that `matches`, or Ignored.
template <typename Matches>
RussianKeyResult layoutResult(Matches matches) {
  for (const LayoutLetter& row : kRussianLayout) {
    if (matches(row.key)) return russianKeyResultOf(row.letter);
  }
  return RussianKeyResult::Ignored();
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
  // 1. Look-alike Latin characters stand for themselves.
  if (isOneOf(key, kLookAlikeKeys))
    return RussianKeyResult::Plain(static_cast<std::uint8_t>(key.bytes[0]));
  // 2. Control characters.
  if (key.first() >= 1 && key.first() <= 32) return RussianKeyResult::Ignored();
  // 3. Four one-character presses whose codes an extended key shares.
  if (key.bytes.size() == 1) {
    const RussianKeyResult own = layoutResult([&key](const LayoutKey& row) {
      return row.match == LayoutKey::Match::OnlyCharacter && row.code == key.first();
    });
    if (own.kind != RussianKeyResult::Kind::Ignored) return own;
  }
  // 4. Refused one-character presses.
  if (isOneOf(key, kRefusedKeys)) return RussianKeyResult::Ignored();
  // 5. Ctrl+Backspace.
  if (key.first() == keys::kCtrlBackspace) return RussianKeyResult::Ignored();
  // 6. Everything else by its key code.
  return layoutResult([&key](const LayoutKey& row) {
    return row.match == LayoutKey::Match::KeyCode && row.code == key.code();
  });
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
    drawLetterInCell(console, glyphs, result.byte, row, column);
  }
}

}  // namespace quillow
