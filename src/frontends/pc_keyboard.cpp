// The US-layout PC keyboard table.
#include "frontends/pc_keyboard.h"

#include "frontends/key_script.h"

namespace quillow {

namespace {

struct CharacterKey {
  PhysicalKey key;
  char plain;
  char shifted;
};

constexpr CharacterKey kCharacterKeys[] = {
    {PhysicalKey::Digit1, '1', '!'}, {PhysicalKey::Digit2, '2', '@'},
    {PhysicalKey::Digit3, '3', '#'}, {PhysicalKey::Digit4, '4', '$'},
    {PhysicalKey::Digit5, '5', '%'}, {PhysicalKey::Digit6, '6', '^'},
    {PhysicalKey::Digit7, '7', '&'}, {PhysicalKey::Digit8, '8', '*'},
    {PhysicalKey::Digit9, '9', '('}, {PhysicalKey::Digit0, '0', ')'},
    {PhysicalKey::Minus, '-', '_'},  {PhysicalKey::Equals, '=', '+'},
    {PhysicalKey::LeftBracket, '[', '{'}, {PhysicalKey::RightBracket, ']', '}'},
    {PhysicalKey::Backslash, '\\', '|'}, {PhysicalKey::Semicolon, ';', ':'},
    {PhysicalKey::Apostrophe, '\'', '"'}, {PhysicalKey::Grave, '`', '~'},
    {PhysicalKey::Comma, ',', '<'},  {PhysicalKey::Period, '.', '>'},
    {PhysicalKey::Slash, '/', '?'},  {PhysicalKey::Space, ' ', ' '},
};

struct ExtendedKey {
  PhysicalKey key;
  int scanCode;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {PhysicalKey::Up, keys::kUp},         {PhysicalKey::Down, keys::kDown},
    {PhysicalKey::Home, keys::kHome},     {PhysicalKey::End, keys::kEnd},
    {PhysicalKey::PageUp, keys::kPageUp}, {PhysicalKey::PageDown, keys::kPageDown},
    {PhysicalKey::Insert, keys::kInsert}, {PhysicalKey::Delete, keys::kDelete},
};

// What the PC reports for the keys below with Ctrl or with Alt held; other combinations of
// these keys with Ctrl or Alt report nothing.
struct ModifiedKey {
  PhysicalKey key;
  bool ctrl;
  bool alt;
  bool extended;
  int code;
};

constexpr ModifiedKey kModifiedKeys[] = {
    {PhysicalKey::Digit1, false, true, true, 120}, {PhysicalKey::Digit2, false, true, true, 121},
    {PhysicalKey::Digit3, false, true, true, 122}, {PhysicalKey::Digit4, false, true, true, 123},
    {PhysicalKey::Digit5, false, true, true, 124}, {PhysicalKey::Digit6, false, true, true, 125},
    {PhysicalKey::Digit7, false, true, true, 126}, {PhysicalKey::Digit8, false, true, true, 127},
    {PhysicalKey::Digit9, false, true, true, 128}, {PhysicalKey::Digit0, false, true, true, 129},
    {PhysicalKey::Minus, false, true, true, 130},  {PhysicalKey::Equals, false, true, true, 131},
    {PhysicalKey::Home, true, false, true, 119},   {PhysicalKey::End, true, false, true, 117},
    {PhysicalKey::PageUp, true, false, true, 132}, {PhysicalKey::PageDown, true, false, true, 118},
    {PhysicalKey::Digit2, true, false, true, 3},   // Ctrl+@: the NUL character, reported as 0;3
    {PhysicalKey::LeftBracket, true, false, false, 27},
    {PhysicalKey::Backslash, true, false, false, 28},
    {PhysicalKey::RightBracket, true, false, false, 29},
    {PhysicalKey::Digit6, true, false, false, 30},  // Ctrl+^ on the 6 key
    {PhysicalKey::Minus, true, false, false, 31},   // Ctrl+_ on the - key
    {PhysicalKey::Enter, true, false, false, 10},
    {PhysicalKey::KeypadEnter, true, false, false, 10},
};

}  // namespace

KeyPress pcKeyPress(PhysicalKey key, Modifiers mod) {
  if (key >= PhysicalKey::A && key <= PhysicalKey::Z) {
    const int index = static_cast<int>(key) - static_cast<int>(PhysicalKey::A);
    const char lower = static_cast<char>('a' + index);
    if (mod.alt) return KeyPress::extended(static_cast<std::uint8_t>(altLetterScanCode(lower)));
    if (mod.ctrl) return KeyPress::character(static_cast<std::uint8_t>(index + 1));
    return KeyPress::character(static_cast<std::uint8_t>(mod.shift ? lower - 32 : lower));
  }
  if (key >= PhysicalKey::F1 && key <= PhysicalKey::F10) {
    const int n = static_cast<int>(key) - static_cast<int>(PhysicalKey::F1);
    const int first = mod.alt ? keys::kAltF1 : mod.ctrl ? keys::kCtrlF1 : mod.shift ? keys::kShiftF1 : keys::kF1;
    return KeyPress::extended(static_cast<std::uint8_t>(first + n));
  }
  for (const ModifiedKey& modified : kModifiedKeys) {
    if (modified.key == key && modified.ctrl == mod.ctrl && modified.alt == mod.alt) {
      const auto code = static_cast<std::uint8_t>(modified.code);
      return modified.extended ? KeyPress::extended(code) : KeyPress::character(code);
    }
  }
  switch (key) {
    case PhysicalKey::F11: return KeyPress::extended(keys::kF11);
    case PhysicalKey::F12: return KeyPress::extended(keys::kF12);
    case PhysicalKey::Enter:
    case PhysicalKey::KeypadEnter: return KeyPress::character(keys::kEnter);
    case PhysicalKey::Escape: return KeyPress::character(keys::kEsc);
    case PhysicalKey::Backspace:
      return KeyPress::character(mod.ctrl ? keys::kCtrlBackspace : keys::kBackspace);
    case PhysicalKey::Tab:
      return mod.shift ? KeyPress::extended(keys::kShiftTab) : KeyPress::character(keys::kTab);
    case PhysicalKey::Left: return KeyPress::extended(mod.ctrl ? keys::kCtrlLeft : keys::kLeft);
    case PhysicalKey::Right: return KeyPress::extended(mod.ctrl ? keys::kCtrlRight : keys::kRight);
    default: break;
  }
  for (const ExtendedKey& extended : kExtendedKeys) {
    if (extended.key == key) return KeyPress::extended(static_cast<std::uint8_t>(extended.scanCode));
  }
  for (const CharacterKey& character : kCharacterKeys) {
    if (character.key == key) {
      if (mod.alt || mod.ctrl) return KeyPress{};
      return KeyPress::character(static_cast<std::uint8_t>(mod.shift ? character.shifted : character.plain));
    }
  }
  return KeyPress{};
}

}  // namespace quillow
