// The Russian key layout, written once as the keyboard reads: each key and the letter it types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/pc_key_codes.h"

namespace quillow {

// A key of the layout, as a key press is matched against it.
struct LayoutKey {
  enum class Match {
    KeyCode,        // by key code, so an extended key of the same code types the same letter
    OnlyCharacter,  // only the one-character press, taken before the look-up by key code
  };
  bool extended = false;  // an extended key, known by its scan code
  std::uint8_t code = 0;  // the character, or the scan code
  Match match = Match::KeyCode;
};

constexpr LayoutKey scanKey(int scanCode) {
  return {true, static_cast<std::uint8_t>(scanCode), LayoutKey::Match::KeyCode};
}
constexpr LayoutKey charKey(char c) {
  return {false, static_cast<std::uint8_t>(c), LayoutKey::Match::KeyCode};
}
constexpr LayoutKey onlyCharKey(char c) {
  return {false, static_cast<std::uint8_t>(c), LayoutKey::Match::OnlyCharacter};
}

// A key and the Russian letter it types, written as the letter itself. The letter table
// (letter_codes.h) says how it is stored: as its letter code, or as its Latin look-alike
// (Н as H, Ь as b).
struct LayoutLetter {
  LayoutKey key;
  const char* letter = "";
};

// A key of the on-screen template: the small letter it types alone, the capital with Shift.
struct LayoutKeyCap {
  LayoutLetter alone;
  LayoutLetter shifted;
};

// The function keys F1 to F10, the template's upper row.
inline constexpr std::array<LayoutKeyCap, 10> kFunctionKeyRow = {{
    {{scanKey(keys::kF1), "б"}, {scanKey(keys::kShiftF1), "Б"}},
    {{scanKey(keys::kF2), "г"}, {scanKey(keys::kShiftF2), "Г"}},
    {{scanKey(keys::kF3), "д"}, {scanKey(keys::kShiftF3), "Д"}},
    {{scanKey(keys::kF4), "ё"}, {scanKey(keys::kShiftF4), "Ё"}},
    {{scanKey(keys::kF5), "ж"}, {scanKey(keys::kShiftF5), "Ж"}},
    {{scanKey(keys::kF6), "з"}, {scanKey(keys::kShiftF6), "З"}},
    {{scanKey(keys::kF7), "и"}, {scanKey(keys::kShiftF7), "И"}},
    {{scanKey(keys::kF8), "й"}, {scanKey(keys::kShiftF8), "Й"}},
    {{scanKey(keys::kF9), "л"}, {scanKey(keys::kShiftF9), "Л"}},
    {{scanKey(keys::kF10), "н"}, {scanKey(keys::kShiftF10), "Н"}},
}};

// The number row 1 to =, the template's lower row.
inline constexpr std::array<LayoutKeyCap, 12> kNumberKeyRow = {{
    {{charKey('1'), "п"}, {charKey('!'), "П"}},
    {{charKey('2'), "ф"}, {onlyCharKey('@'), "Ф"}},
    {{charKey('3'), "ц"}, {charKey('#'), "Ц"}},
    {{charKey('4'), "ч"}, {charKey('$'), "Ч"}},
    {{charKey('5'), "ш"}, {charKey('%'), "Ш"}},
    {{charKey('6'), "щ"}, {charKey('^'), "Щ"}},
    {{charKey('7'), "ъ"}, {charKey('&'), "Ъ"}},
    {{charKey('8'), "ы"}, {charKey('*'), "Ы"}},
    {{charKey('9'), "ь"}, {charKey('('), "Ь"}},
    {{charKey('0'), "э"}, {charKey(')'), "Э"}},
    {{charKey('-'), "ю"}, {charKey('_'), "Ю"}},
    {{onlyCharKey('='), "я"}, {charKey('+'), "Я"}},
}};

// The letter keys that type a Russian letter of another look than their own.
inline constexpr std::array<LayoutLetter, 5> kLetterKeys = {{
    {charKey('b'), "в"},
    {charKey('k'), "к"},
    {onlyCharKey('m'), "м"},
    {charKey('t'), "т"},
    {onlyCharKey('Y'), "У"},
}};

// One-character presses typed as the look-alike Latin characters they are.
inline constexpr std::string_view kLookAlikeKeys = " .;'?ABCEKMOPTXacepoxy";
// One-character presses refused outright.
inline constexpr std::string_view kRefusedKeys = "[\\/:<>]}{|`~,QWRUISDFGHJLZVNqwruisdfghjlzvn";

// Every key of the three tables above that types a letter: 47 letter codes, H and b.
inline constexpr std::size_t kLayoutLetterCount =
    2 * kFunctionKeyRow.size() + 2 * kNumberKeyRow.size() + kLetterKeys.size();
inline constexpr std::array<LayoutLetter, kLayoutLetterCount> kRussianLayout = [] {
  std::array<LayoutLetter, kLayoutLetterCount> all{};
  std::size_t at = 0;
  for (const LayoutKeyCap& cap : kFunctionKeyRow) {
    all[at++] = cap.alone;
    all[at++] = cap.shifted;
  }
  for (const LayoutKeyCap& cap : kNumberKeyRow) {
    all[at++] = cap.alone;
    all[at++] = cap.shifted;
  }
  for (const LayoutLetter& key : kLetterKeys) all[at++] = key;
  return all;
}();

}  // namespace quillow
