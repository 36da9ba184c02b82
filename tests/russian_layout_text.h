// The Russian key layout as the screens show it in text: the template's rows of keys, read back.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "cyrillic/russian_keys.h"

namespace quillow::testing {

// A letter as a terminal shows it: the Latin byte a look-alike is stored as, else the letter.
inline std::string shownLetter(const char* letter) {
  const RussianKeyResult typed = russianKeyResultOf(letter);
  return typed.kind == RussianKeyResult::Kind::Plain ? std::string(1, static_cast<char>(typed.byte))
                                                     : std::string(letter);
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
