// The Russian key layout as the tests type and read it: keys by name, letters as stored and
// shown, the template's rows as text.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cyrillic/russian_keys.h"

namespace quillow::testing {

// The byte a Russian letter is stored as: its letter code, or its Latin look-alike.
inline char storedLetter(std::string_view letter) {
  const RussianKeyResult typed = russianKeyResultOf(letter);
  if (typed.kind == RussianKeyResult::Kind::Ignored) {
    throw std::invalid_argument(std::string(letter) + " is no Russian letter");
  }
  return static_cast<char>(typed.byte);
}

// Russian text in UTF-8 as it is stored: each Cyrillic letter as its byte, the rest as it is.
inline std::string storedRussian(std::string_view text) {
  std::string stored;
  for (std::size_t at = 0; at < text.size();) {
    const bool cyrillic = static_cast<unsigned char>(text[at]) >= 0x80;
    stored += cyrillic ? storedLetter(text.substr(at, 2)) : text[at];
    at += cyrillic ? 2 : 1;
  }
  return stored;
}

// A letter as a terminal shows it: the Latin byte a look-alike is stored as, else the letter.
inline std::string shownLetter(const char* letter) {
  const RussianKeyResult typed = russianKeyResultOf(letter);
  return typed.kind == RussianKeyResult::Kind::Plain ? std::string(1, static_cast<char>(typed.byte))
                                                     : std::string(letter);
}

// A key of the layout by the name that key scripts, tmux and X give it: F1-F10 and
// Shift+F1-F10 as "F3" and "S-F3", a character as it stands.
inline std::string keyNameOf(const LayoutKey& key) {
  if (!key.extended) return std::string(1, static_cast<char>(key.code));
  if (key.code >= keys::kF1 && key.code <= keys::kF10) {
    return "F" + std::to_string(key.code - keys::kF1 + 1);
  }
  if (key.code >= keys::kShiftF1 && key.code <= keys::kShiftF10) {
    return "S-F" + std::to_string(key.code - keys::kShiftF1 + 1);
  }
  return "0;" + std::to_string(key.code);
}

// The key script that presses the key of that name.
inline std::string scriptOfKey(const std::string& name) {
  return name.size() == 1 ? name : "{" + name + "}";
}

// The row of the layout for the key of that name.
inline const LayoutLetter& layoutKeyNamed(std::string_view name) {
  for (const LayoutLetter& row : kRussianLayout) {
    if (keyNameOf(row.key) == name) return row;
  }
  throw std::invalid_argument("no key " + std::string(name) + " in the Russian layout");
}

// What typing the layout's character keys, one after the other, stores.
inline std::string storedByCharacters(std::string_view characters) {
  std::string stored;
  for (char c : characters) stored += storedLetter(layoutKeyNamed(std::string(1, c)).letter);
  return stored;
}

// The keys of one row of the template, alone or with Shift, as a key script.
template <std::size_t N>
std::string rowScript(const std::array<LayoutKeyCap, N>& row, bool shifted) {
  std::string script;
  for (const LayoutKeyCap& key : row) {
    script += scriptOfKey(keyNameOf(shifted ? key.shifted.key : key.alone.key));
  }
  return script;
}

// What typing one row of the template, alone or with Shift, stores.
template <std::size_t N>
std::string rowStored(const std::array<LayoutKeyCap, N>& row, bool shifted) {
  std::string stored;
  for (const LayoutKeyCap& key : row)
    stored += storedLetter(shifted ? key.shifted.letter : key.alone.letter);
  return stored;
}

// One row of the keyboard template as text from its first bar to its last: each key a bar,
// the capital, a blank, the small letter and a blank.
template <std::size_t N>
std::string templateRowText(const std::array<LayoutKeyCap, N>& row) {
  std::string text;
  for (const LayoutKeyCap& key : row) {
    text += "│" + shownLetter(key.shifted.letter) + " " + key.alone.letter + " ";
  }
  return text + "│";
}

}  // namespace quillow::testing
