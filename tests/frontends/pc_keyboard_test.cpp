// The US-layout PC keyboard table: which key press each physical key gives with its modifiers.
#include "frontends/pc_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow {
namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

struct KeyCase {
  const char* name;
  PhysicalKey key;
  Modifiers modifiers;
  KeyPress expected;
};

KeyPress ch(int c) { return KeyPress::character(static_cast<std::uint8_t>(c)); }
KeyPress ext(int scan) { return KeyPress::extended(static_cast<std::uint8_t>(scan)); }

std::string describe(const KeyPress& key) {
  if (key.empty()) return "(none)";
  if (key.isExtended()) return "0;" + std::to_string(key.code());
  return std::to_string(key.code());
}

void expectKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    const KeyPress got = pcKeyPress(c.key, c.modifiers);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << describe(got) << ", want "
                               << describe(c.expected);
  }
}

TEST(PcKeyboard, DeliversWhatAUsLayoutPcKeyboardDelivers) {
  const std::vector<KeyCase> cases = {
      // Ordinary characters.
      {"a", PhysicalKey::A, kNone, ch('a')},
      {"Shift+a", PhysicalKey::A, kShift, ch('A')},
      {"z", PhysicalKey::Z, kNone, ch('z')},
      {"Shift+z", PhysicalKey::Z, kShift, ch('Z')},
      {"1", PhysicalKey::Digit1, kNone, ch('1')},
      {"Shift+1", PhysicalKey::Digit1, kShift, ch('!')},
      {"0", PhysicalKey::Digit0, kNone, ch('0')},
      {"Shift+0", PhysicalKey::Digit0, kShift, ch(')')},
      {"Shift+2", PhysicalKey::Digit2, kShift, ch('@')},
      {"Shift+6", PhysicalKey::Digit6, kShift, ch('^')},
      {"-", PhysicalKey::Minus, kNone, ch('-')},
      {"Shift+=", PhysicalKey::Equals, kShift, ch('+')},
      {"Shift+[", PhysicalKey::LeftBracket, kShift, ch('{')},
      {"]", PhysicalKey::RightBracket, kNone, ch(']')},
      {"\\", PhysicalKey::Backslash, kNone, ch('\\')},
      {"Shift+;", PhysicalKey::Semicolon, kShift, ch(':')},
      {"'", PhysicalKey::Apostrophe, kNone, ch('\'')},
      {"Shift+'", PhysicalKey::Apostrophe, kShift, ch('"')},
      {"Shift+`", PhysicalKey::Grave, kShift, ch('~')},
      {",", PhysicalKey::Comma, kNone, ch(',')},
      {"Shift+.", PhysicalKey::Period, kShift, ch('>')},
      {"Shift+/", PhysicalKey::Slash, kShift, ch('?')},
      {"Space", PhysicalKey::Space, kNone, ch(' ')},
      // Control characters.
      {"Enter", PhysicalKey::Enter, kNone, ch(13)},
      {"keypad Enter", PhysicalKey::KeypadEnter, kNone, ch(13)},
      {"Esc", PhysicalKey::Escape, kNone, ch(27)},
      {"Backspace", PhysicalKey::Backspace, kNone, ch(8)},
      {"Ctrl+Backspace", PhysicalKey::Backspace, kCtrl, ch(127)},
      {"Tab", PhysicalKey::Tab, kNone, ch(9)},
      {"Ctrl+a", PhysicalKey::A, kCtrl, ch(1)},
      {"Ctrl+m", PhysicalKey::M, kCtrl, ch(13)},
      {"Ctrl+Shift+z", PhysicalKey::Z, Modifiers{true, true, false}, ch(26)},
      // Function keys and their shifted, control and alternate forms.
      {"F1", PhysicalKey::F1, kNone, ext(59)},
      {"F3", PhysicalKey::F3, kNone, ext(61)},
      {"F10", PhysicalKey::F10, kNone, ext(68)},
      {"Shift+F1", PhysicalKey::F1, kShift, ext(84)},
      {"Shift+F10", PhysicalKey::F10, kShift, ext(93)},
      {"Ctrl+F1", PhysicalKey::F1, kCtrl, ext(94)},
      {"Ctrl+F10", PhysicalKey::F10, kCtrl, ext(103)},
      {"Alt+F1", PhysicalKey::F1, kAlt, ext(104)},
      {"Alt+F10", PhysicalKey::F10, kAlt, ext(113)},
      {"F11", PhysicalKey::F11, kNone, ext(133)},
      {"F12", PhysicalKey::F12, kNone, ext(134)},
      // Cursor and editing keys.
      {"Up", PhysicalKey::Up, kNone, ext(72)},
      {"Down", PhysicalKey::Down, kNone, ext(80)},
      {"Left", PhysicalKey::Left, kNone, ext(75)},
      {"Right", PhysicalKey::Right, kNone, ext(77)},
      {"Home", PhysicalKey::Home, kNone, ext(71)},
      {"End", PhysicalKey::End, kNone, ext(79)},
      {"PgUp", PhysicalKey::PageUp, kNone, ext(73)},
      {"PgDn", PhysicalKey::PageDown, kNone, ext(81)},
      {"Insert", PhysicalKey::Insert, kNone, ext(82)},
      {"Delete", PhysicalKey::Delete, kNone, ext(83)},
      {"Ctrl+Left", PhysicalKey::Left, kCtrl, ext(115)},
      {"Ctrl+Right", PhysicalKey::Right, kCtrl, ext(116)},
      {"Shift+Tab", PhysicalKey::Tab, kShift, ext(15)},
      // Alt with a letter: the scan code of the letter's key.
      {"Alt+q", PhysicalKey::Q, kAlt, ext(16)},
      {"Alt+p", PhysicalKey::P, kAlt, ext(25)},
      {"Alt+a", PhysicalKey::A, kAlt, ext(30)},
      {"Alt+f", PhysicalKey::F, kAlt, ext(33)},
      {"Alt+l", PhysicalKey::L, kAlt, ext(38)},
      {"Alt+z", PhysicalKey::Z, kAlt, ext(44)},
      {"Alt+n", PhysicalKey::N, kAlt, ext(49)},
      {"Alt+m", PhysicalKey::M, kAlt, ext(50)},
      {"Alt+Shift+f", PhysicalKey::F, Modifiers{true, false, true}, ext(33)},
      // Alt with the number row, Ctrl with the cursor block, and the control characters that
      // Ctrl gives with a few marks.
      {"Alt+1", PhysicalKey::Digit1, kAlt, ext(120)},
      {"Alt+0", PhysicalKey::Digit0, kAlt, ext(129)},
      {"Alt+-", PhysicalKey::Minus, kAlt, ext(130)},
      {"Alt+=", PhysicalKey::Equals, kAlt, ext(131)},
      {"Ctrl+Home", PhysicalKey::Home, kCtrl, ext(119)},
      {"Ctrl+End", PhysicalKey::End, kCtrl, ext(117)},
      {"Ctrl+PgUp", PhysicalKey::PageUp, kCtrl, ext(132)},
      {"Ctrl+PgDn", PhysicalKey::PageDown, kCtrl, ext(118)},
      {"Ctrl+2", PhysicalKey::Digit2, kCtrl, ext(3)},
      {"Ctrl+[", PhysicalKey::LeftBracket, kCtrl, ch(27)},
      {"Ctrl+\\", PhysicalKey::Backslash, kCtrl, ch(28)},
      {"Ctrl+]", PhysicalKey::RightBracket, kCtrl, ch(29)},
      {"Ctrl+6", PhysicalKey::Digit6, kCtrl, ch(30)},
      {"Ctrl+-", PhysicalKey::Minus, kCtrl, ch(31)},
      {"Ctrl+Enter", PhysicalKey::Enter, kCtrl, ch(10)},
      // Keys and combinations that deliver nothing.
      {"no key", PhysicalKey::None, kNone, KeyPress{}},
      {"Ctrl+1", PhysicalKey::Digit1, kCtrl, KeyPress{}},
      {"Shift+F11", PhysicalKey::F11, kShift, ext(135)},
      {"Ctrl+Up", PhysicalKey::Up, kCtrl, ext(141)},
      {"Ctrl+Tab", PhysicalKey::Tab, kCtrl, ext(148)},
  };
  expectKeys(cases);
}

// Alt with every key that is not a letter: the extended keys of the PC's table, and a blank
// for Alt+Space.
TEST(PcKeyboard, AltWithMarksAndControlKeysGivesThePcsExtendedKeys) {
  const std::vector<KeyCase> cases = {
      {"Alt+,", PhysicalKey::Comma, kAlt, ext(51)},
      {"Alt+.", PhysicalKey::Period, kAlt, ext(52)},
      {"Alt+/", PhysicalKey::Slash, kAlt, ext(53)},
      {"Alt+'", PhysicalKey::Apostrophe, kAlt, ext(40)},
      {"Alt+`", PhysicalKey::Grave, kAlt, ext(41)},
      {"Alt+\\", PhysicalKey::Backslash, kAlt, ext(43)},
      {"Alt+;", PhysicalKey::Semicolon, kAlt, ext(39)},
      {"Alt+[", PhysicalKey::LeftBracket, kAlt, ext(26)},
      {"Alt+]", PhysicalKey::RightBracket, kAlt, ext(27)},
      {"Alt+Shift+,", PhysicalKey::Comma, Modifiers{true, false, true}, ext(51)},
      {"Alt+Esc", PhysicalKey::Escape, kAlt, ext(1)},
      {"Alt+Backspace", PhysicalKey::Backspace, kAlt, ext(14)},
      {"Alt+Enter", PhysicalKey::Enter, kAlt, ext(28)},
      {"Alt+Tab", PhysicalKey::Tab, kAlt, ext(165)},
      {"Alt+Space", PhysicalKey::Space, kAlt, ch(' ')},
      {"Alt+F11", PhysicalKey::F11, kAlt, ext(139)},
      {"Alt+F12", PhysicalKey::F12, kAlt, ext(140)},
      {"Alt+Up", PhysicalKey::Up, kAlt, ext(152)},
      {"Alt+Delete", PhysicalKey::Delete, kAlt, ext(163)},
      {"Alt+keypad /", PhysicalKey::KeypadDivide, kAlt, ext(164)},
      {"Alt+keypad *", PhysicalKey::KeypadMultiply, kAlt, ext(55)},
      {"Alt+keypad -", PhysicalKey::KeypadMinus, kAlt, ext(74)},
      {"Alt+keypad +", PhysicalKey::KeypadPlus, kAlt, ext(78)},
      {"Alt+keypad Enter", PhysicalKey::KeypadEnter, kAlt, ext(166)},
      // Alt with a keypad digit types by the digits, when Alt is let go.
      {"Alt+keypad 1", PhysicalKey::Keypad1, Modifiers{false, false, true, true}, KeyPress{}},
  };
  expectKeys(cases);
}

// The keypad: characters with NumLock, the cursor keys without it, Shift turning NumLock
// round while it is held; the operators and Enter whatever NumLock is.
TEST(PcKeyboard, KeypadFollowsNumLock) {
  const Modifiers numLock{false, false, false, true};
  const Modifiers shiftNumLock{true, false, false, true};
  const Modifiers ctrlNumLock{false, true, false, true};
  const std::vector<KeyCase> cases = {
      {"keypad 1 NumLock", PhysicalKey::Keypad1, numLock, ch('1')},
      {"keypad 5 NumLock", PhysicalKey::Keypad5, numLock, ch('5')},
      {"keypad 9 NumLock", PhysicalKey::Keypad9, numLock, ch('9')},
      {"keypad 0 NumLock", PhysicalKey::Keypad0, numLock, ch('0')},
      {"keypad . NumLock", PhysicalKey::KeypadPeriod, numLock, ch('.')},
      {"keypad Shift+8 NumLock", PhysicalKey::Keypad8, shiftNumLock, ext(72)},
      {"keypad Ctrl+6 NumLock", PhysicalKey::Keypad6, ctrlNumLock, ext(116)},
      {"keypad 7", PhysicalKey::Keypad7, kNone, ext(71)},
      {"keypad 8", PhysicalKey::Keypad8, kNone, ext(72)},
      {"keypad 9", PhysicalKey::Keypad9, kNone, ext(73)},
      {"keypad 4", PhysicalKey::Keypad4, kNone, ext(75)},
      {"keypad 5", PhysicalKey::Keypad5, kNone, KeyPress{}},
      {"keypad 6", PhysicalKey::Keypad6, kNone, ext(77)},
      {"keypad 1", PhysicalKey::Keypad1, kNone, ext(79)},
      {"keypad 2", PhysicalKey::Keypad2, kNone, ext(80)},
      {"keypad 3", PhysicalKey::Keypad3, kNone, ext(81)},
      {"keypad 0", PhysicalKey::Keypad0, kNone, ext(82)},
      {"keypad .", PhysicalKey::KeypadPeriod, kNone, ext(83)},
      {"keypad Shift+3", PhysicalKey::Keypad3, kShift, ch('3')},
      {"keypad Ctrl+5", PhysicalKey::Keypad5, kCtrl, ext(143)},
      {"keypad Ctrl+8", PhysicalKey::Keypad8, kCtrl, ext(141)},
      {"keypad /", PhysicalKey::KeypadDivide, kNone, ch('/')},
      {"keypad * NumLock", PhysicalKey::KeypadMultiply, numLock, ch('*')},
      {"keypad -", PhysicalKey::KeypadMinus, kNone, ch('-')},
      {"keypad + NumLock", PhysicalKey::KeypadPlus, numLock, ch('+')},
      {"keypad Ctrl+-", PhysicalKey::KeypadMinus, kCtrl, ext(142)},
      {"keypad Enter", PhysicalKey::KeypadEnter, kNone, ch(13)},
  };
  expectKeys(cases);
  EXPECT_EQ(altKeypadDigit(PhysicalKey::Keypad0), 0);
  EXPECT_EQ(altKeypadDigit(PhysicalKey::Keypad7), 7);
  EXPECT_EQ(altKeypadDigit(PhysicalKey::KeypadPeriod), -1);
  EXPECT_EQ(altKeypadDigit(PhysicalKey::Digit7), -1);
}

// Every printable character is found on the main keys, shifted or not, and typing that key
// gives the character back.
TEST(PcKeyboard, EveryPrintableCharacterHasItsKey) {
  for (int c = 32; c < 127; ++c) {
    PhysicalKey key = PhysicalKey::None;
    bool shifted = false;
    ASSERT_TRUE(keyOfCharacter(static_cast<char>(c), key, shifted)) << c;
    EXPECT_EQ(pcKeyPress(key, Modifiers{shifted, false, false}), ch(c)) << c;
  }
  PhysicalKey key = PhysicalKey::None;
  bool shifted = false;
  EXPECT_FALSE(keyOfCharacter('\t', key, shifted));
  EXPECT_FALSE(keyOfCharacter(static_cast<char>(0xE4), key, shifted));
}

// Every letter key gives its letter, upper case with Shift, and a distinct Alt scan code in
// the PC's rows (Q-P 16-25, A-L 30-38, Z-M 44-50).
TEST(PcKeyboard, EveryLetterKeyHasItsCharacterAndAltScanCode) {
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int rowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const char letter = rows[r][i];
      const auto key = static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + (letter - 'a'));
      EXPECT_EQ(pcKeyPress(key, kNone), ch(letter)) << letter;
      EXPECT_EQ(pcKeyPress(key, kShift), ch(letter - 32)) << letter;
      EXPECT_EQ(pcKeyPress(key, kCtrl), ch(letter - 'a' + 1)) << letter;
      EXPECT_EQ(pcKeyPress(key, kAlt), ext(rowStart[r] + static_cast<int>(i))) << letter;
    }
  }
}

}  // namespace
}  // namespace quillow
