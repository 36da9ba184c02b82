// One key press as the PC keyboard reports it: one character, or NUL and a scan code.
#pragma once

#include <cstdint>
#include <string>

#include "console/pc_key_codes.h"

namespace quillow {

struct KeyPress {
  std::string bytes;  // "" when no key waits
  // A window whose keyboard layout is not the US one: `bytes` is the character the layout
  // gives (where the PC has it); usPosition the key press the same key gives on the US layout,
  // by whose fixed positions the Russian field types, when it differs; typedLetter a letter the
  // layout gives that no PC key has (a Cyrillic one, in UTF-8), `bytes` then the US position's.
  std::string usPosition = {};
  std::string typedLetter = {};

  static KeyPress character(std::uint8_t c) {
    return KeyPress{std::string(1, static_cast<char>(c))};
  }
  static KeyPress extended(std::uint8_t scanCode) {
    return KeyPress{std::string{'\0', static_cast<char>(scanCode)}};
  }

  bool empty() const { return bytes.empty(); }
  bool isExtended() const { return bytes.size() == 2 && bytes[0] == '\0'; }
  // The code of the first character, 0 for an extended key.
  int first() const { return bytes.empty() ? -1 : static_cast<std::uint8_t>(bytes.front()); }
  // The key code: the code of the last character (the scan code of an extended key).
  int code() const { return bytes.empty() ? -1 : static_cast<std::uint8_t>(bytes.back()); }
  bool isCharacter(char c) const { return bytes.size() == 1 && bytes[0] == c; }
  bool isScanCode(int scan) const { return isExtended() && code() == scan; }
  bool operator==(const KeyPress&) const = default;
};

}  // namespace quillow
