// The key layout: the six steps of classification, and the echo.
#include "cyrillic/russian_keys.h"

#include <array>
#include <string>
#include <string_view>

#include "cyrillic/mixed_text.h"

namespace quillow {

namespace {

// Keys typed as their look-alike Latin characters.
constexpr std::string_view kLookAlikeKeys = " .;'?ABCEKMOPTXacepoxy";
// One-character presses refused outright.
constexpr std::string_view kRefusedKeys = "[\\/:<>]}{|`~,QWRUISDFGHJLZVNqwruisdfghjlzvn";

struct LetterRow {
  int keyCode;
  RussianKeyResult result;
};

// The rows of the letter table that are looked up by key code.
const std::array<LetterRow, 45> kLetterRows = {{
    {84, RussianKeyResult::Letter(128)},  {59, RussianKeyResult::Letter(129)},
    {98, RussianKeyResult::Letter(130)},  {85, RussianKeyResult::Letter(131)},
    {60, RussianKeyResult::Letter(132)},  {86, RussianKeyResult::Letter(133)},
    {61, RussianKeyResult::Letter(134)},  {87, RussianKeyResult::Letter(135)},
    {62, RussianKeyResult::Letter(136)},  {88, RussianKeyResult::Letter(137)},
    {63, RussianKeyResult::Letter(138)},  {89, RussianKeyResult::Letter(139)},
    {64, RussianKeyResult::Letter(140)},  {90, RussianKeyResult::Letter(141)},
    {65, RussianKeyResult::Letter(142)},  {91, RussianKeyResult::Letter(143)},
    {66, RussianKeyResult::Letter(144)},  {107, RussianKeyResult::Letter(145)},
    {92, RussianKeyResult::Letter(146)},  {67, RussianKeyResult::Letter(147)},
    {93, RussianKeyResult::Plain('H')},   {68, RussianKeyResult::Letter(149)},
    {33, RussianKeyResult::Letter(150)},  {49, RussianKeyResult::Letter(151)},
    {116, RussianKeyResult::Letter(152)}, {50, RussianKeyResult::Letter(155)},
    {35, RussianKeyResult::Letter(156)},  {51, RussianKeyResult::Letter(157)},
    {36, RussianKeyResult::Letter(158)},  {52, RussianKeyResult::Letter(159)},
    {37, RussianKeyResult::Letter(160)},  {53, RussianKeyResult::Letter(161)},
    {94, RussianKeyResult::Letter(162)},  {54, RussianKeyResult::Letter(163)},
    {38, RussianKeyResult::Letter(164)},  {55, RussianKeyResult::Letter(165)},
    {42, RussianKeyResult::Letter(166)},  {56, RussianKeyResult::Letter(167)},
    {40, RussianKeyResult::Plain('b')},   {57, RussianKeyResult::Letter(168)},
    {41, RussianKeyResult::Letter(169)},  {48, RussianKeyResult::Letter(170)},
    {95, RussianKeyResult::Letter(171)},  {45, RussianKeyResult::Letter(172)},
    {43, RussianKeyResult::Letter(173)},
}};

bool isOneOf(const KeyPress& key, std::string_view set) {
  return key.bytes.size() == 1 && set.find(key.bytes[0]) != std::string_view::npos;
}

}  // namespace

RussianKeyResult classifyRussianKey(const KeyPress& key) {
  if (key.empty()) return RussianKeyResult::Ignored();
  // 1. Look-alike Latin characters stand for themselves.
  if (isOneOf(key, kLookAlikeKeys))
    return RussianKeyResult::Plain(static_cast<std::uint8_t>(key.bytes[0]));
  // 2. Control characters.
  if (key.first() >= 1 && key.first() <= 32) return RussianKeyResult::Ignored();
  // 3. Four one-character presses whose codes an extended key shares.
  if (key.bytes.size() == 1) {
    switch (key.bytes[0]) {
      case '@':
        return RussianKeyResult::Letter(154);
      case 'm':
        return RussianKeyResult::Letter(148);
      case '=':
        return RussianKeyResult::Letter(174);
      case 'Y':
        return RussianKeyResult::Letter(153);
      default:
        break;
    }
  }
  // 4. Refused one-character presses.
  if (isOneOf(key, kRefusedKeys)) return RussianKeyResult::Ignored();
  // 5. Ctrl+Backspace.
  if (key.first() == 127) return RussianKeyResult::Ignored();
  // 6. Everything else by its key code.
  for (const LetterRow& row : kLetterRows) {
    if (row.keyCode == key.code()) return row.result;
  }
  return RussianKeyResult::Ignored();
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
