// The US-layout PC keyboard: the key press a physical key gives with its modifiers and NumLock.
#pragma once

#include "console/key_press.h"

namespace quillow {

// The physical keys, named for the US layout.
// clang-format off
enum class PhysicalKey {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma,
  Period, Slash, Space, Enter, Escape, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  KeypadEnter,
  // The numeric keypad: digits and point with NumLock, its cursor keys without.
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus,
};
// clang-format on

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;  // only the keypad's digits and point heed it
};

// The key press the PC keyboard delivers, or an empty one for a combination it does not report.
// Alt with a keypad digit reports nothing by itself: the digits typed while Alt is held make
// one character when Alt is let go (see altKeypadDigit).
KeyPress pcKeyPress(PhysicalKey key, Modifiers modifiers);

// The digit 0-9 of a keypad digit key, or -1 for any other key.
int altKeypadDigit(PhysicalKey key);

// The main-block key and Shift state that type an ASCII character (32-126); false for others.
bool keyOfCharacter(char c, PhysicalKey& key, bool& shifted);

}  // namespace quillow
