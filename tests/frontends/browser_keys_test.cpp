// The browser's keys: a KeyboardEvent's code through the PC keyboard, a soft keyboard's text as
// the key that types it.
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow {
namespace {

KeyPress ch(int c) { return KeyPress::character(static_cast<std::uint8_t>(c)); }
KeyPress ext(int scan) { return KeyPress::extended(static_cast<std::uint8_t>(scan)); }

TEST(BrowserKeys, CodesAndTextAreThePcKeyboardsKeys) {
  struct Case {
    const char* code;
    const char* text;
    std::uint32_t modifiers;
    KeyPress expected;
  };
  const std::vector<Case> cases = {
      // The code decides, not the character a host layout types with it.
      {"KeyY", "z", 0, ch('y')},
      {"KeyY", "Z", kShiftBit, ch('Y')},
      {"Digit1", "!", kShiftBit, ch('!')},
      {"Backquote", "`", 0, ch('`')},
      {"Quote", "'", 0, ch('\'')},
      {"Equal", "=", 0, ch('=')},
      {"Enter", "", 0, ch(keys::kEnter)},
      {"NumpadEnter", "", 0, ch(keys::kEnter)},
      {"Escape", "", 0, ch(keys::kEsc)},
      {"Backspace", "", 0, ch(keys::kBackspace)},
      // The Russian layout's function keys, alone and with Shift.
      {"F3", "", 0, ext(keys::kF3)},
      {"F3", "", kShiftBit, ext(keys::kShiftF3)},
      {"F10", "", 0, ext(keys::kF10)},
      // The keypad by NumLock.
      {"Numpad1", "1", kNumLockBit, ch('1')},
      {"Numpad1", "", 0, ext(keys::kEnd)},
      // A soft keyboard's or an IME's character, with no code: the key that types it.
      {"", "y", 0, ch('y')},
      {"", "Y", 0, ch('Y')},
      {"", "?", 0, ch('?')},
      {"Unidentified", "k", kCtrlBit, ch('k')},
      // Nothing the PC keyboard types.
      {"", "", 0, KeyPress{}},
      {"", "\xd0\xb4", 0, KeyPress{}},  // д: more than one byte
      {"", "ab", 0, KeyPress{}},
      {"MediaPlayPause", "", 0, KeyPress{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browserKeyPress(c.code, c.text, c.modifiers), c.expected)
        << "code '" << c.code << "', text '" << c.text << "', modifiers " << c.modifiers;
  }
}

}  // namespace
}  // namespace quillow
