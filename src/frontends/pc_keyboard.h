// The US-layout PC keyboard: which key press a physical key gives with Shift, Ctrl and Alt.
#pragma once

#include "console/key_press.h"

namespace quillow {

// The physical keys, named for the US layout.
enum class PhysicalKey {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma,
  Period, Slash, Space, Enter, Escape, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  KeypadEnter,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The key press the PC keyboard delivers, or an empty one for a combination it does not report.
KeyPress pcKeyPress(PhysicalKey key, Modifiers modifiers);

}  // namespace quillow
