// The US-layout PC keyboard table: which key press each physical key gives with its modifiers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/pc_keyboard.h"

namespace quillow {
namespace {

// Checks pcKeyPress, which turns a physical key and its modifiers into a KeyPress, in two ways.
// The first test walks a table of single cases: characters, control characters, extended codes and
// combinations that give an empty press. The second computes what the letter keys should give,
// from the alphabet and from their place in the keyboard rows, so the table needs only samples of
// them. Both state their expectations through ch for character codes and ext for extended ones.
constexpr Modifiers kNone{};
// The flags are positional: Shift, then Ctrl, then Alt. The table relies on the same order where
// it combines them, as in Modifiers{true, false, true} for Alt+Shift.
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

// One row of the table. The name appears only in failure messages; an expected KeyPress{} means
// that the combination delivers nothing.
struct KeyCase {
  const char* name;
  PhysicalKey key;
  Modifiers modifiers;
  KeyPress expected;
};

// Takes an int so that sums such as letter - 'a' + 1 can be passed without a cast at each call.
// The cast here keeps only the low eight bits, so codes must lie in 0 to 255.
KeyPress ch(int c) { return KeyPress::character(static_cast<std::uint8_t>(c)); }
KeyPress ext(int scan) { return KeyPress::extended(static_cast<std::uint8_t>(scan)); }

// Keeps the two kinds of code apart in failure messages: character 59 reads "59", extended code 59
// (F1) reads "0;59". The empty press is tested first, so its code is not printed.
std::string describe(const KeyPress& key) {
  if (key.empty()) return "(none)";
  if (key.isExtended()) return "0;" + std::to_string(key.code());
  return std::to_string(key.code());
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
      {"Alt+,", PhysicalKey::Comma, kAlt, KeyPress{}},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every wrong row by name.
  for (const KeyCase& c : cases) {
    const KeyPress got = pcKeyPress(c.key, c.modifiers);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << describe(got) << ", want "
                               << describe(c.expected);
  }
}

// Every letter key gives its letter, upper case with Shift, and a distinct Alt scan code in
// the PC's rows (Q-P 16-25, A-L 30-38, Z-M 44-50).
TEST(PcKeyboard, EveryLetterKeyHasItsCharacterAndAltScanCode) {
  // A letter's index in its row, added to the row's entry in rowStart, gives its Alt scan code: f
  // has index 3 in the second row, so 30 + 3 = 33, as in the table above.
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int rowStart[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const char letter = rows[r][i];
      // Needs the letters of PhysicalKey to be declared in alphabetical order without gaps: 'q' -
      // 'a' is 16, so Q must be 16 places after A. Reordering the enum by keyboard rows would
      // break this cast.
      const auto key = static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + (letter - 'a'));
      EXPECT_EQ(pcKeyPress(key, kNone), ch(letter)) << letter;
      // In ASCII a capital lies 32 below its small letter: 'a' is 97 and 'A' is 65.
      EXPECT_EQ(pcKeyPress(key, kShift), ch(letter - 32)) << letter;
      // Ctrl numbers the letters from 1, so m gives 109 - 97 + 1 = 13, the same character as
      // Enter.
      EXPECT_EQ(pcKeyPress(key, kCtrl), ch(letter - 'a' + 1)) << letter;
      EXPECT_EQ(pcKeyPress(key, kAlt), ext(rowStart[r] + static_cast<int>(i))) << letter;
    }
  }
}

}  // namespace
}  // namespace quillow
