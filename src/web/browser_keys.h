// The browser's keys as the PC keyboard's: a KeyboardEvent's code names the physical key.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/key_press.h"
#include "frontends/pc_keyboard.h"

namespace quillow {

// The physical key a KeyboardEvent.code names ("KeyA", "Digit1", "F10", "NumpadEnter" ...);
// None for a code the PC keyboard has no key for.
PhysicalKey physicalKeyOfCode(std::string_view code);

// The modifiers of a browser key as the page hands them over: one bit each.
enum ModifierBit : std::uint32_t {
  kShiftBit = 1,
  kCtrlBit = 2,
  kAltBit = 4,
  kNumLockBit = 8,
};

// The key press of a browser key: its code through the PC keyboard table. A code the table does
// not know, with a one-character `text` (a soft keyboard's or an IME's), is taken as the main
// key that types that character; anything else gives an empty key press.
KeyPress browserKeyPress(std::string_view code, std::string_view text, std::uint32_t modifiers);

}  // namespace quillow
