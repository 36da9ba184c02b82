// The window's key events as PC key presses: physical keys, their own modifiers, Alt with keypad
// digits.
#include "frontends/sdl_keys.h"

#include <cctype>
#include <iterator>

namespace quillow {

namespace {

// Turns SDL events into PC key presses, appended to the caller's queue. A system event can come
// first with the modifiers of the key that follows; keyDown uses them once, maps the scancode
// through physicalKey and takes the press from pcKeyPress. Keys with no mapping set awaitingText_,
// which lets the next text event through; other text is ignored, so an ordinary key is not typed
// twice. Keypad digits typed with Alt gather in composed_ until keyUp sees Alt released.
PhysicalKey physicalKey(SDL_Scancode code) {
  // The ranges work by offset, so PhysicalKey must keep SDL's order within each run:
  // SDL_SCANCODE_C is 2 past A and gives PhysicalKey::C.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + (code - SDL_SCANCODE_A));
  }
  // SDL puts 0 after 9, as PhysicalKey does, so SDL_SCANCODE_0 is at offset 9 and gives Digit0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::Digit1) +
                                    (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + (code - SDL_SCANCODE_F1));
  }
  // Keypad 0 is outside this run: SDL places it after 9 but the enum before 1, so the switch maps
  // it.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::Keypad1) +
                                    (code - SDL_SCANCODE_KP_1));
  }
  switch (code) {
    case SDL_SCANCODE_MINUS:
      return PhysicalKey::Minus;
    case SDL_SCANCODE_EQUALS:
      return PhysicalKey::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return PhysicalKey::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return PhysicalKey::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return PhysicalKey::Backslash;
    case SDL_SCANCODE_SEMICOLON:
      return PhysicalKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return PhysicalKey::Apostrophe;
    case SDL_SCANCODE_GRAVE:
      return PhysicalKey::Grave;
    case SDL_SCANCODE_COMMA:
      return PhysicalKey::Comma;
    case SDL_SCANCODE_PERIOD:
      return PhysicalKey::Period;
    case SDL_SCANCODE_SLASH:
      return PhysicalKey::Slash;
    case SDL_SCANCODE_SPACE:
      return PhysicalKey::Space;
    case SDL_SCANCODE_RETURN:
      return PhysicalKey::Enter;
    case SDL_SCANCODE_ESCAPE:
      return PhysicalKey::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return PhysicalKey::Backspace;
    case SDL_SCANCODE_TAB:
      return PhysicalKey::Tab;
    case SDL_SCANCODE_UP:
      return PhysicalKey::Up;
    case SDL_SCANCODE_DOWN:
      return PhysicalKey::Down;
    case SDL_SCANCODE_LEFT:
      return PhysicalKey::Left;
    case SDL_SCANCODE_RIGHT:
      return PhysicalKey::Right;
    case SDL_SCANCODE_HOME:
      return PhysicalKey::Home;
    case SDL_SCANCODE_END:
      return PhysicalKey::End;
    case SDL_SCANCODE_PAGEUP:
      return PhysicalKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return PhysicalKey::PageDown;
    case SDL_SCANCODE_INSERT:
      return PhysicalKey::Insert;
    case SDL_SCANCODE_DELETE:
      return PhysicalKey::Delete;
    case SDL_SCANCODE_KP_0:
      return PhysicalKey::Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
      return PhysicalKey::KeypadPeriod;
    case SDL_SCANCODE_KP_DIVIDE:
      return PhysicalKey::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY:
      return PhysicalKey::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS:
      return PhysicalKey::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS:
      return PhysicalKey::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER:
      return PhysicalKey::KeypadEnter;
    default:
      return PhysicalKey::None;
  }
}

// The key of the main block at an X key code, by its place (the Linux key codes, 8 below the X
// server's), whatever layout names it; None for any other key.
PhysicalKey mainBlockKeyAt(unsigned keycode) {
  using K = PhysicalKey;
  static constexpr PhysicalKey kByLinuxCode[58] = {
      K::None,   K::None,      K::Digit1, K::Digit2, K::Digit3,    K::Digit4,      K::Digit5,
      K::Digit6, K::Digit7,    K::Digit8, K::Digit9, K::Digit0,    K::Minus,       K::Equals,
      K::None,   K::None,      K::Q,      K::W,      K::E,         K::R,           K::T,
      K::Y,      K::U,         K::I,      K::O,      K::P,         K::LeftBracket, K::RightBracket,
      K::None,   K::None,      K::A,      K::S,      K::D,         K::F,           K::G,
      K::H,      K::J,         K::K,      K::L,      K::Semicolon, K::Apostrophe,  K::Grave,
      K::None,   K::Backslash, K::Z,      K::X,      K::C,         K::V,           K::B,
      K::N,      K::M,         K::Comma,  K::Period, K::Slash,     K::None,        K::None,
      K::None,   K::Space};
  if (keycode < 8 || keycode - 8 >= std::size(kByLinuxCode)) return PhysicalKey::None;
  return kByLinuxCode[keycode - 8];
}

// A key whose character the keyboard's layout decides: the main block's, but for Space.
bool isLayoutKey(PhysicalKey key) {
  return key != PhysicalKey::None && key != PhysicalKey::Space &&
         static_cast<int>(key) <= static_cast<int>(PhysicalKey::Slash);
}

// LCTRL to RGUI is one unbroken run of the Ctrl, Shift, Alt and GUI keys of both sides. keyDown
// drops these before it looks for a physical key, or Shift alone would count as an unknown key and
// start a wait for text.
bool isModifierKey(SDL_Scancode code) {
  return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) ||
         code == SDL_SCANCODE_CAPSLOCK || code == SDL_SCANCODE_NUMLOCKCLEAR ||
         code == SDL_SCANCODE_MODE;
}

bool isAltKey(SDL_Scancode code) { return code == SDL_SCANCODE_LALT || code == SDL_SCANCODE_RALT; }

}  // namespace

WindowCommand WindowKeyReader::handle(const SDL_Event& event, std::deque<KeyPress>& out) {
  switch (event.type) {
    case SDL_SYSWMEVENT:
      // A key on a key code that SDL knows no key for gives no key event of its own, only
      // its text: the text that follows is that key's unless a key event comes first.
      if (xKeyPressState(event, bits_, xState_)) {
        haveXState_ = true;
        awaitingText_ = !xState_.ctrl && !xState_.alt;
      }
      break;
    case SDL_KEYDOWN:
      return keyDown(event.key, out);
    case SDL_KEYUP:
      keyUp(event.key, out);
      break;
    case SDL_TEXTINPUT:
      text(event.text.text, out);
      break;
    default:
      break;
  }
  return WindowCommand::None;
}

// Prefers the state saved from the system event and falls back on SDL's own mask. CapsLock goes
// out separately, since Modifiers has no place for it and keyDown applies it.
Modifiers WindowKeyReader::modifiersOf(const SDL_KeyboardEvent& key, bool& capsLock) const {
  if (haveXState_) {
    capsLock = xState_.capsLock;
    return Modifiers{xState_.shift, xState_.ctrl, xState_.alt, xState_.numLock};
  }
  const unsigned mods = key.keysym.mod;
  capsLock = (mods & KMOD_CAPS) != 0;
  return Modifiers{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0, (mods & KMOD_ALT) != 0,
                   (mods & KMOD_NUM) != 0};
}

WindowCommand WindowKeyReader::keyDown(const SDL_KeyboardEvent& event, std::deque<KeyPress>& out) {
  flushLayoutKey(out);
  bool capsLock = false;
  const Modifiers modifiers = modifiersOf(event, capsLock);
  const bool fromX = haveXState_;
  const unsigned keycode = xState_.keycode;
  haveXState_ = false;
  awaitingText_ = false;
  const SDL_Scancode code = event.keysym.scancode;
  if (isModifierKey(code)) return WindowCommand::None;
  // On X the key's place is read from its key code: SDL may know no key for a place whose
  // layout it does not know (a Russian one).
  const PhysicalKey atPlace = fromX ? mainBlockKeyAt(keycode) : PhysicalKey::None;
  const PhysicalKey physical = atPlace != PhysicalKey::None ? atPlace : physicalKey(code);
  if (physical == PhysicalKey::None) {
    // A key the server has no place for (an on-screen keyboard's, a remote desktop's): its
    // character comes as the text that follows.
    awaitingText_ = !modifiers.ctrl && !modifiers.alt;
    return WindowCommand::None;
  }
  // Alt+Enter (either Enter) toggles full screen; a held key's repeats toggle nothing more.
  if (modifiers.alt && !modifiers.ctrl &&
      (physical == PhysicalKey::Enter || physical == PhysicalKey::KeypadEnter)) {
    return event.repeat != 0 ? WindowCommand::None : WindowCommand::ToggleFullScreen;
  }
  // Alt with keypad digits: the digits make a character code, typed when Alt is let go.
  if (modifiers.alt && altKeypadDigit(physical) >= 0) {
    composed_ = (composed_ * 10 + altKeypadDigit(physical)) % 1000;
    composing_ = true;
    return WindowCommand::None;
  }
  KeyPress key = usKeyPress(physical, modifiers, capsLock);
  // The layout's character of a character key comes as the text that follows.
  if (fromX && isLayoutKey(physical) && !modifiers.ctrl && !modifiers.alt && !key.empty()) {
    layoutKey_ = key;
    return WindowCommand::None;
  }
  if (!key.empty()) out.push_back(key);
  return WindowCommand::None;
}

KeyPress WindowKeyReader::usKeyPress(PhysicalKey physical, Modifiers modifiers, bool capsLock) {
  KeyPress key = pcKeyPress(physical, modifiers);
  if (capsLock && !modifiers.ctrl && key.bytes.size() == 1 &&
      std::isalpha(static_cast<unsigned char>(key.bytes[0]))) {
    key.bytes[0] = static_cast<char>(key.bytes[0] ^ 0x20);
  }
  return key;
}

void WindowKeyReader::flushLayoutKey(std::deque<KeyPress>& out) {
  if (!layoutKey_) return;
  out.push_back(*layoutKey_);
  layoutKey_.reset();
}

void WindowKeyReader::layoutText(KeyPress key, const char* text, std::deque<KeyPress>& out) {
  const std::string typed = text;
  const auto first = static_cast<unsigned char>(typed.empty() ? 0 : typed[0]);
  if (typed.size() == 1 && first >= 0x20 && first < 0x7F) {
    // A character the PC has: the English field and the menus take it, the Russian field
    // the US place of its key.
    if (key.bytes != typed) key.usPosition = key.bytes;
    key.bytes = typed;
  } else if (!typed.empty() && first >= 0x80) {
    key.typedLetter = typed;  // a letter no PC key gives: the Russian field may take it
  }
  out.push_back(key);
}

void WindowKeyReader::keyUp(const SDL_KeyboardEvent& event, std::deque<KeyPress>& out) {
  // A key whose text never came (a dead key's): its US character, as before.
  flushLayoutKey(out);
  if (!isAltKey(event.keysym.scancode) || !composing_) return;
  const int code = composed_ % 256;
  composing_ = false;
  composed_ = 0;
  if (code != 0) out.push_back(KeyPress::character(static_cast<std::uint8_t>(code)));
}

void WindowKeyReader::text(const char* text, std::deque<KeyPress>& out) {
  if (layoutKey_) {
    const KeyPress key = *layoutKey_;
    layoutKey_.reset();
    layoutText(key, text, out);
    return;
  }
  if (!awaitingText_) return;
  awaitingText_ = false;
  // A key SDL knows no key for, at a place of the main block: its US press and the text.
  if (haveXState_) {
    const PhysicalKey physical = mainBlockKeyAt(xState_.keycode);
    haveXState_ = false;
    if (isLayoutKey(physical)) {
      const Modifiers modifiers{xState_.shift, xState_.ctrl, xState_.alt, xState_.numLock};
      layoutText(usKeyPress(physical, modifiers, xState_.capsLock), text, out);
      return;
    }
  }
  // Only a character of the PC's keys is taken; any other (another script) is dropped.
  PhysicalKey key = PhysicalKey::None;
  bool shifted = false;
  if (text[0] != '\0' && text[1] == '\0' && keyOfCharacter(text[0], key, shifted)) {
    out.push_back(KeyPress::character(static_cast<std::uint8_t>(text[0])));
  }
}

}  // namespace quillow
