// One key press as the PC keyboard reports it: one character, or NUL and a scan code.
#pragma once

#include <cstdint>
#include <string>

namespace quillow {

struct KeyPress {
  std::string bytes;  // "" when no key waits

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

namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kCtrlBackspace = 127;
// Scan codes of extended keys.
inline constexpr int kF1 = 59;       // F1..F10 = 59..68
inline constexpr int kShiftF1 = 84;  // Shift+F1..F10 = 84..93
inline constexpr int kCtrlF1 = 94;   // Ctrl+F1..F10 = 94..103
inline constexpr int kAltF1 = 104;   // Alt+F1..F10 = 104..113
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kShiftTab = 15;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
}  // namespace keys

}  // namespace quillow
