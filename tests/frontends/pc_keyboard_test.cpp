// The US-layout PC keyboard table: which key press each physical key gives with its modifiers.
#include "frontends/pc_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow {
namespace {

// The flags are given by position: Shift, Ctrl, Alt, then NumLock. The four constants here leave
// NumLock out, so it keeps its default, and the keypad rows below count on that default being off.
// A new field put in front of these would silently shift the meaning of every braced list in the
// tests.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};

// One row of a key table: a press of one key under the given modifiers and the single result it
// must give. The tables fill rows by position, so the order of the fields matters.
struct KeyCase {
  // Used only in the failure message, to tell which row of a table went wrong.
  const char* name;
  PhysicalKey key;
  Modifiers modifiers;
  // A default KeyPress{} here means that the combination must deliver nothing, which differs from
  // delivering a character with code 0.
  KeyPress expected;
};

// Takes an int so that character literals, key constants and sums such as letter - 'a' + 1 can all
// be passed without a cast at the call. The cast keeps the low eight bits, so codes must lie in 0
// to 255.
KeyPress ch(int c) { return KeyPress::character(static_cast<std::uint8_t>(c)); }
// The counterpart of ch for keys that have no character of their own. The same number means
// different things in the two: ch(30) is a control character, ext(30) is Alt+A, and a row that
// picks the wrong helper fails even with the right number.
KeyPress ext(int scan) { return KeyPress::extended(static_cast<std::uint8_t>(scan)); }

// Writes a key press for a failure message. The "0;" prefix keeps the two kinds apart: an extended
// 30 shows as "0;30", a character 30 as "30".
std::string describe(const KeyPress& key) {
  // Asked first, so that a press that delivers nothing is shown as such and not as a number.
  if (key.empty()) return "(none)";
  if (key.isExtended()) return "0;" + std::to_string(key.code());
  return std::to_string(key.code());
}

// Runs every row of a table through pcKeyPress. Each row stands alone and no state passes between
// them, so rows can be added or reordered freely.
void expectKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    const KeyPress got = pcKeyPress(c.key, c.modifiers);
    // EXPECT and not ASSERT, so one wrong row does not hide the others and a single run lists
    // every mismatch.
    EXPECT_EQ(got, c.expected) << c.name << ": got " << describe(got) << ", want "
                               << describe(c.expected);
  }
}

// Besides the plain keys, the rows pin down which modifier wins. Ctrl with a letter ignores Shift
// (Ctrl+Shift+z is still 26), and Alt with a letter does too (Alt+Shift+f equals Alt+f). Ctrl with
// the number row follows no single rule: Ctrl+2 is an extended key, Ctrl+6 a character, and Ctrl+1
// gives nothing.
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
      {"Enter", PhysicalKey::Enter, kNone, ch(keys::kEnter)},
      {"keypad Enter", PhysicalKey::KeypadEnter, kNone, ch(keys::kEnter)},
      {"Esc", PhysicalKey::Escape, kNone, ch(keys::kEsc)},
      {"Backspace", PhysicalKey::Backspace, kNone, ch(keys::kBackspace)},
      {"Ctrl+Backspace", PhysicalKey::Backspace, kCtrl, ch(keys::kCtrlBackspace)},
      {"Tab", PhysicalKey::Tab, kNone, ch(keys::kTab)},
      {"Ctrl+a", PhysicalKey::A, kCtrl, ch(1)},
      {"Ctrl+m", PhysicalKey::M, kCtrl, ch(keys::kEnter)},
      {"Ctrl+Shift+z", PhysicalKey::Z, Modifiers{true, true, false}, ch(26)},
      // Function keys and their shifted, control and alternate forms.
      {"F1", PhysicalKey::F1, kNone, ext(keys::kF1)},
      {"F3", PhysicalKey::F3, kNone, ext(keys::kF3)},
      {"F10", PhysicalKey::F10, kNone, ext(keys::kF10)},
      {"Shift+F1", PhysicalKey::F1, kShift, ext(keys::kShiftF1)},
      {"Shift+F10", PhysicalKey::F10, kShift, ext(keys::kShiftF10)},
      {"Ctrl+F1", PhysicalKey::F1, kCtrl, ext(keys::kCtrlF1)},
      {"Ctrl+F10", PhysicalKey::F10, kCtrl, ext(keys::kCtrlF10)},
      {"Alt+F1", PhysicalKey::F1, kAlt, ext(keys::kAltF1)},
      {"Alt+F10", PhysicalKey::F10, kAlt, ext(keys::kAltF10)},
      {"F11", PhysicalKey::F11, kNone, ext(keys::kF11)},
      {"F12", PhysicalKey::F12, kNone, ext(keys::kF12)},
      // Cursor and editing keys.
      {"Up", PhysicalKey::Up, kNone, ext(keys::kUp)},
      {"Down", PhysicalKey::Down, kNone, ext(keys::kDown)},
      {"Left", PhysicalKey::Left, kNone, ext(keys::kLeft)},
      {"Right", PhysicalKey::Right, kNone, ext(keys::kRight)},
      {"Home", PhysicalKey::Home, kNone, ext(keys::kHome)},
      {"End", PhysicalKey::End, kNone, ext(keys::kEnd)},
      {"PgUp", PhysicalKey::PageUp, kNone, ext(keys::kPageUp)},
      {"PgDn", PhysicalKey::PageDown, kNone, ext(keys::kPageDown)},
      {"Insert", PhysicalKey::Insert, kNone, ext(keys::kInsert)},
      {"Delete", PhysicalKey::Delete, kNone, ext(keys::kDelete)},
      {"Ctrl+Left", PhysicalKey::Left, kCtrl, ext(keys::kCtrlLeft)},
      {"Ctrl+Right", PhysicalKey::Right, kCtrl, ext(keys::kCtrlRight)},
      {"Shift+Tab", PhysicalKey::Tab, kShift, ext(keys::kShiftTab)},
      // Alt with a letter: the scan code of the letter's key.
      {"Alt+q", PhysicalKey::Q, kAlt, ext(keys::kAltQ)},
      {"Alt+p", PhysicalKey::P, kAlt, ext(keys::kAltP)},
      {"Alt+a", PhysicalKey::A, kAlt, ext(keys::kAltA)},
      {"Alt+f", PhysicalKey::F, kAlt, ext(keys::kAltF)},
      {"Alt+l", PhysicalKey::L, kAlt, ext(keys::kAltL)},
      {"Alt+z", PhysicalKey::Z, kAlt, ext(keys::kAltZ)},
      {"Alt+n", PhysicalKey::N, kAlt, ext(keys::kAltN)},
      {"Alt+m", PhysicalKey::M, kAlt, ext(keys::kAltM)},
      {"Alt+Shift+f", PhysicalKey::F, Modifiers{true, false, true}, ext(keys::kAltF)},
      // Alt with the number row, Ctrl with the cursor block, and the control characters that
      // Ctrl gives with a few marks.
      {"Alt+1", PhysicalKey::Digit1, kAlt, ext(keys::kAlt1)},
      {"Alt+0", PhysicalKey::Digit0, kAlt, ext(keys::kAlt0)},
      {"Alt+-", PhysicalKey::Minus, kAlt, ext(keys::kAltMinus)},
      {"Alt+=", PhysicalKey::Equals, kAlt, ext(keys::kAltEquals)},
      {"Ctrl+Home", PhysicalKey::Home, kCtrl, ext(keys::kCtrlHome)},
      {"Ctrl+End", PhysicalKey::End, kCtrl, ext(keys::kCtrlEnd)},
      {"Ctrl+PgUp", PhysicalKey::PageUp, kCtrl, ext(keys::kCtrlPageUp)},
      {"Ctrl+PgDn", PhysicalKey::PageDown, kCtrl, ext(keys::kCtrlPageDown)},
      {"Ctrl+2", PhysicalKey::Digit2, kCtrl, ext(keys::kCtrl2)},
      {"Ctrl+[", PhysicalKey::LeftBracket, kCtrl, ch(keys::kEsc)},
      {"Ctrl+\\", PhysicalKey::Backslash, kCtrl, ch(keys::kCtrlBackslash)},
      {"Ctrl+]", PhysicalKey::RightBracket, kCtrl, ch(keys::kCtrlRightBracket)},
      {"Ctrl+6", PhysicalKey::Digit6, kCtrl, ch(keys::kCtrl6)},
      {"Ctrl+-", PhysicalKey::Minus, kCtrl, ch(keys::kCtrlMinus)},
      {"Ctrl+Enter", PhysicalKey::Enter, kCtrl, ch(keys::kCtrlEnter)},
      // Keys and combinations that deliver nothing.
      {"no key", PhysicalKey::None, kNone, KeyPress{}},
      {"Ctrl+1", PhysicalKey::Digit1, kCtrl, KeyPress{}},
      {"Shift+F11", PhysicalKey::F11, kShift, ext(keys::kShiftF11)},
      {"Ctrl+Up", PhysicalKey::Up, kCtrl, ext(keys::kCtrlUp)},
      {"Ctrl+Tab", PhysicalKey::Tab, kCtrl, ext(keys::kCtrlTab)},
  };
  expectKeys(cases);
}

// Alt with every key that is not a letter: the extended keys of the PC's table, and a blank
// for Alt+Space.
TEST(PcKeyboard, AltWithMarksAndControlKeysGivesThePcsExtendedKeys) {
  // Shift makes no difference under Alt here either: Alt+Shift+, gives the same key as Alt+,. The
  // keypad operators and keypad Enter have Alt constants of their own, apart from those of the
  // main keys. The keypad digit row sets the fourth flag, so even with NumLock on, Alt keeps the
  // digit from coming out as a character.
  const std::vector<KeyCase> cases = {
      {"Alt+,", PhysicalKey::Comma, kAlt, ext(keys::kAltComma)},
      {"Alt+.", PhysicalKey::Period, kAlt, ext(keys::kAltPeriod)},
      {"Alt+/", PhysicalKey::Slash, kAlt, ext(keys::kAltSlash)},
      {"Alt+'", PhysicalKey::Apostrophe, kAlt, ext(keys::kAltApostrophe)},
      {"Alt+`", PhysicalKey::Grave, kAlt, ext(keys::kAltGrave)},
      {"Alt+\\", PhysicalKey::Backslash, kAlt, ext(keys::kAltBackslash)},
      {"Alt+;", PhysicalKey::Semicolon, kAlt, ext(keys::kAltSemicolon)},
      {"Alt+[", PhysicalKey::LeftBracket, kAlt, ext(keys::kAltLeftBracket)},
      {"Alt+]", PhysicalKey::RightBracket, kAlt, ext(keys::kAltRightBracket)},
      {"Alt+Shift+,", PhysicalKey::Comma, Modifiers{true, false, true}, ext(keys::kAltComma)},
      {"Alt+Esc", PhysicalKey::Escape, kAlt, ext(keys::kAltEsc)},
      {"Alt+Backspace", PhysicalKey::Backspace, kAlt, ext(keys::kAltBackspace)},
      {"Alt+Enter", PhysicalKey::Enter, kAlt, ext(keys::kAltEnter)},
      {"Alt+Tab", PhysicalKey::Tab, kAlt, ext(keys::kAltTab)},
      {"Alt+Space", PhysicalKey::Space, kAlt, ch(' ')},
      {"Alt+F11", PhysicalKey::F11, kAlt, ext(keys::kAltF11)},
      {"Alt+F12", PhysicalKey::F12, kAlt, ext(keys::kAltF12)},
      {"Alt+Up", PhysicalKey::Up, kAlt, ext(keys::kAltUp)},
      {"Alt+Delete", PhysicalKey::Delete, kAlt, ext(keys::kAltDelete)},
      {"Alt+keypad /", PhysicalKey::KeypadDivide, kAlt, ext(keys::kAltKeypadDivide)},
      {"Alt+keypad *", PhysicalKey::KeypadMultiply, kAlt, ext(keys::kAltKeypadMultiply)},
      {"Alt+keypad -", PhysicalKey::KeypadMinus, kAlt, ext(keys::kAltKeypadMinus)},
      {"Alt+keypad +", PhysicalKey::KeypadPlus, kAlt, ext(keys::kAltKeypadPlus)},
      {"Alt+keypad Enter", PhysicalKey::KeypadEnter, kAlt, ext(keys::kAltKeypadEnter)},
      // Alt with a keypad digit types by the digits, when Alt is let go.
      {"Alt+keypad 1", PhysicalKey::Keypad1, Modifiers{false, false, true, true}, KeyPress{}},
  };
  expectKeys(cases);
}

// The keypad: characters with NumLock, the cursor keys without it, Shift turning NumLock
// round while it is held; the operators and Enter whatever NumLock is.
TEST(PcKeyboard, KeypadFollowsNumLock) {
  // NumLock on with nothing held: the keypad digits and the point give their characters.
  const Modifiers numLock{false, false, false, true};
  // Shift undoes NumLock, so Keypad8 gives Up here. The table also checks the reverse: with
  // NumLock off, Shift+Keypad3 gives the character 3.
  const Modifiers shiftNumLock{true, false, false, true};
  // Ctrl outranks NumLock: Keypad6 gives Ctrl+Right although NumLock alone would make it the
  // character 6.
  const Modifiers ctrlNumLock{false, true, false, true};
  const std::vector<KeyCase> cases = {
      {"keypad 1 NumLock", PhysicalKey::Keypad1, numLock, ch('1')},
      {"keypad 5 NumLock", PhysicalKey::Keypad5, numLock, ch('5')},
      {"keypad 9 NumLock", PhysicalKey::Keypad9, numLock, ch('9')},
      {"keypad 0 NumLock", PhysicalKey::Keypad0, numLock, ch('0')},
      {"keypad . NumLock", PhysicalKey::KeypadPeriod, numLock, ch('.')},
      {"keypad Shift+8 NumLock", PhysicalKey::Keypad8, shiftNumLock, ext(keys::kUp)},
      {"keypad Ctrl+6 NumLock", PhysicalKey::Keypad6, ctrlNumLock, ext(keys::kCtrlRight)},
      {"keypad 7", PhysicalKey::Keypad7, kNone, ext(keys::kHome)},
      {"keypad 8", PhysicalKey::Keypad8, kNone, ext(keys::kUp)},
      {"keypad 9", PhysicalKey::Keypad9, kNone, ext(keys::kPageUp)},
      {"keypad 4", PhysicalKey::Keypad4, kNone, ext(keys::kLeft)},
      {"keypad 5", PhysicalKey::Keypad5, kNone, KeyPress{}},
      {"keypad 6", PhysicalKey::Keypad6, kNone, ext(keys::kRight)},
      {"keypad 1", PhysicalKey::Keypad1, kNone, ext(keys::kEnd)},
      {"keypad 2", PhysicalKey::Keypad2, kNone, ext(keys::kDown)},
      {"keypad 3", PhysicalKey::Keypad3, kNone, ext(keys::kPageDown)},
      {"keypad 0", PhysicalKey::Keypad0, kNone, ext(keys::kInsert)},
      {"keypad .", PhysicalKey::KeypadPeriod, kNone, ext(keys::kDelete)},
      {"keypad Shift+3", PhysicalKey::Keypad3, kShift, ch('3')},
      {"keypad Ctrl+5", PhysicalKey::Keypad5, kCtrl, ext(keys::kCtrlKeypad5)},
      {"keypad Ctrl+8", PhysicalKey::Keypad8, kCtrl, ext(keys::kCtrlUp)},
      {"keypad /", PhysicalKey::KeypadDivide, kNone, ch('/')},
      {"keypad * NumLock", PhysicalKey::KeypadMultiply, numLock, ch('*')},
      {"keypad -", PhysicalKey::KeypadMinus, kNone, ch('-')},
      {"keypad + NumLock", PhysicalKey::KeypadPlus, numLock, ch('+')},
      {"keypad Ctrl+-", PhysicalKey::KeypadMinus, kCtrl, ext(keys::kCtrlKeypadMinus)},
      {"keypad Enter", PhysicalKey::KeypadEnter, kNone, ch(keys::kEnter)},
  };
  expectKeys(cases);
  // altKeypadDigit gives the value of a keypad digit key, or -1 for any other key tried here. Zero
  // is a real digit, so a caller must test for a negative result and not for zero.
  EXPECT_EQ(altKeypadDigit(PhysicalKey::Keypad0), 0);
  EXPECT_EQ(altKeypadDigit(PhysicalKey::Keypad7), 7);
  EXPECT_EQ(altKeypadDigit(PhysicalKey::KeypadPeriod), -1);
  // The 7 of the number row does not count as a keypad digit, though it bears the same figure. Alt
  // with it is an extended key of its own.
  EXPECT_EQ(altKeypadDigit(PhysicalKey::Digit7), -1);
}

// Every printable character is found on the main keys, shifted or not, and typing that key
// gives the character back.
TEST(PcKeyboard, EveryPrintableCharacterHasItsKey) {
  // The printable ASCII range, blank (32) to tilde (126), 95 characters in all; 127 is a control
  // character and stays out.
  for (int c = 32; c < 127; ++c) {
    // Both results are reset on each turn, so a value left from the character before cannot make
    // this one pass.
    PhysicalKey key = PhysicalKey::None;
    bool shifted = false;
    // ASSERT ends the test at the first character without a key, since the check below would have
    // no key to press. As c is an int, the message shows its code and not the character.
    ASSERT_TRUE(keyOfCharacter(static_cast<char>(c), key, shifted)) << c;
    // The round trip ties the two functions together: 'A' (65) must come back as a key and a Shift
    // state that pcKeyPress turns into 65 again. A change to one table without the other fails
    // here.
    EXPECT_EQ(pcKeyPress(key, Modifiers{shifted, false, false}), ch(c)) << c;
  }
  PhysicalKey key = PhysicalKey::None;
  bool shifted = false;
  // Tab has a key on the keyboard, yet keyOfCharacter refuses it: the lookup covers printable
  // characters, not control characters.
  EXPECT_FALSE(keyOfCharacter('\t', key, shifted));
  // A byte above 127 is negative where char is signed, so this also covers a lookup that would use
  // the character as an index.
  EXPECT_FALSE(keyOfCharacter(static_cast<char>(0xE4), key, shifted));
}

// Every letter key gives its letter, upper case with Shift, and a distinct Alt scan code in
// the PC's rows (Q-P 16-25, A-L 30-38, Z-M 44-50).
TEST(PcKeyboard, EveryLetterKeyHasItsCharacterAndAltScanCode) {
  // The letters stand in keyboard order, not alphabetical order, because the scan codes run along
  // each row of keys. Together the rows hold 10 + 9 + 7 = 26 letters, each once.
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // The Alt code of the first key in each row, in step with rows: index r must mean the same row
  // in both arrays.
  const int rowStart[] = {keys::kAltQ, keys::kAltA, keys::kAltZ};
  for (int r = 0; r < 3; ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const char letter = rows[r][i];
      // Relies on the letter keys of PhysicalKey being consecutive and alphabetical from A: 'd'
      // gives A + 3. An enumerator put between them would make this pick the wrong keys.
      const auto key = static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + (letter - 'a'));
      EXPECT_EQ(pcKeyPress(key, kNone), ch(letter)) << letter;
      // In ASCII a capital lies 32 below its small letter: 'q' is 113 and 'Q' is 81.
      EXPECT_EQ(pcKeyPress(key, kShift), ch(letter - 32)) << letter;
      // Ctrl numbers the letters from 1: 'a' gives 1, 'z' gives 26, and 'm' gives 13, the same
      // character as Enter.
      EXPECT_EQ(pcKeyPress(key, kCtrl), ch(letter - 'a' + 1)) << letter;
      // The code is the start of the row plus the place in it: 's' is second in its row, so 30 + 1
      // = 31, and 'm' is seventh, so 44 + 6 = 50.
      EXPECT_EQ(pcKeyPress(key, kAlt), ext(rowStart[r] + static_cast<int>(i))) << letter;
    }
  }
}

}  // namespace
}  // namespace quillow
