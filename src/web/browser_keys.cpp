// The browser's key codes as the PC keyboard's physical keys, and a browser key as a key press.
#include "web/browser_keys.h"

#include <utility>

namespace quillow {

namespace {

using K = PhysicalKey;

// KeyboardEvent.code for every key of the US PC keyboard; the codes follow the physical place,
// whatever layout the host keyboard has.
constexpr std::pair<std::string_view, PhysicalKey> kCodes[] = {
    {"KeyA", K::A},
    {"KeyB", K::B},
    {"KeyC", K::C},
    {"KeyD", K::D},
    {"KeyE", K::E},
    {"KeyF", K::F},
    {"KeyG", K::G},
    {"KeyH", K::H},
    {"KeyI", K::I},
    {"KeyJ", K::J},
    {"KeyK", K::K},
    {"KeyL", K::L},
    {"KeyM", K::M},
    {"KeyN", K::N},
    {"KeyO", K::O},
    {"KeyP", K::P},
    {"KeyQ", K::Q},
    {"KeyR", K::R},
    {"KeyS", K::S},
    {"KeyT", K::T},
    {"KeyU", K::U},
    {"KeyV", K::V},
    {"KeyW", K::W},
    {"KeyX", K::X},
    {"KeyY", K::Y},
    {"KeyZ", K::Z},
    {"Digit1", K::Digit1},
    {"Digit2", K::Digit2},
    {"Digit3", K::Digit3},
    {"Digit4", K::Digit4},
    {"Digit5", K::Digit5},
    {"Digit6", K::Digit6},
    {"Digit7", K::Digit7},
    {"Digit8", K::Digit8},
    {"Digit9", K::Digit9},
    {"Digit0", K::Digit0},
    {"Minus", K::Minus},
    {"Equal", K::Equals},
    {"BracketLeft", K::LeftBracket},
    {"BracketRight", K::RightBracket},
    {"Backslash", K::Backslash},
    {"IntlBackslash", K::Backslash},
    {"Semicolon", K::Semicolon},
    {"Quote", K::Apostrophe},
    {"Backquote", K::Grave},
    {"Comma", K::Comma},
    {"Period", K::Period},
    {"Slash", K::Slash},
    {"Space", K::Space},
    {"Enter", K::Enter},
    {"Escape", K::Escape},
    {"Backspace", K::Backspace},
    {"Tab", K::Tab},
    {"F1", K::F1},
    {"F2", K::F2},
    {"F3", K::F3},
    {"F4", K::F4},
    {"F5", K::F5},
    {"F6", K::F6},
    {"F7", K::F7},
    {"F8", K::F8},
    {"F9", K::F9},
    {"F10", K::F10},
    {"F11", K::F11},
    {"F12", K::F12},
    {"ArrowUp", K::Up},
    {"ArrowDown", K::Down},
    {"ArrowLeft", K::Left},
    {"ArrowRight", K::Right},
    {"Home", K::Home},
    {"End", K::End},
    {"PageUp", K::PageUp},
    {"PageDown", K::PageDown},
    {"Insert", K::Insert},
    {"Delete", K::Delete},
    {"NumpadEnter", K::KeypadEnter},
    {"Numpad0", K::Keypad0},
    {"Numpad1", K::Keypad1},
    {"Numpad2", K::Keypad2},
    {"Numpad3", K::Keypad3},
    {"Numpad4", K::Keypad4},
    {"Numpad5", K::Keypad5},
    {"Numpad6", K::Keypad6},
    {"Numpad7", K::Keypad7},
    {"Numpad8", K::Keypad8},
    {"Numpad9", K::Keypad9},
    {"NumpadDecimal", K::KeypadPeriod},
    {"NumpadDivide", K::KeypadDivide},
    {"NumpadMultiply", K::KeypadMultiply},
    {"NumpadSubtract", K::KeypadMinus},
    {"NumpadAdd", K::KeypadPlus},
};

}  // namespace

PhysicalKey physicalKeyOfCode(std::string_view code) {
  for (const auto& [name, key] : kCodes) {
    if (name == code) return key;
  }
  return PhysicalKey::None;
}

KeyPress browserKeyPress(std::string_view code, std::string_view text, std::uint32_t modifiers) {
  Modifiers held;
  held.shift = (modifiers & kShiftBit) != 0;
  held.ctrl = (modifiers & kCtrlBit) != 0;
  held.alt = (modifiers & kAltBit) != 0;
  held.numLock = (modifiers & kNumLockBit) != 0;
  PhysicalKey key = physicalKeyOfCode(code);
  if (key == PhysicalKey::None) {
    // A soft keyboard or an IME names no physical key: its character is typed with the key and
    // the Shift state that type it on the PC keyboard.
    bool shifted = false;
    if (text.size() != 1 || !keyOfCharacter(text.front(), key, shifted)) return KeyPress{};
    held = Modifiers{};
    held.shift = shifted;
  }
  return pcKeyPress(key, held);
}

}  // namespace quillow
