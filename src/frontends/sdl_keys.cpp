// The window's key events as PC key presses: physical keys, their own modifiers, Alt with keypad
// digits.
#include "frontends/sdl_keys.h"

#include <cctype>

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
  bool capsLock = false;
  const Modifiers modifiers = modifiersOf(event, capsLock);
  // Used up by this key, so that the next one cannot inherit stale modifiers.
  haveXState_ = false;
  awaitingText_ = false;
  const SDL_Scancode code = event.keysym.scancode;
  if (isModifierKey(code)) return WindowCommand::None;
  const PhysicalKey physical = physicalKey(code);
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
    // The remainder keeps the last three digits: typing 1, 0, 6, 5 gives 1, 10, 106, then 1065 %
    // 1000 = 65.
    composed_ = (composed_ * 10 + altKeypadDigit(physical)) % 1000;
    composing_ = true;
    return WindowCommand::None;
  }
  KeyPress key = pcKeyPress(physical, modifiers);
  // CapsLock flips the case through bit 0x20: 'a' (0x61) becomes 'A' (0x41), and with Shift 'A'
  // goes back to 'a'. Digits and marks fail isalpha, and a press of more than one byte fails the
  // size test.
  if (capsLock && !modifiers.ctrl && key.bytes.size() == 1 &&
      std::isalpha(static_cast<unsigned char>(key.bytes[0]))) {
    key.bytes[0] = static_cast<char>(key.bytes[0] ^ 0x20);
  }
  if (!key.empty()) out.push_back(key);
  return WindowCommand::None;
}

void WindowKeyReader::keyUp(const SDL_KeyboardEvent& event, std::deque<KeyPress>& out) {
  if (!isAltKey(event.keysym.scancode) || !composing_) return;
  // Codes above 255 wrap: 300 becomes 44, a comma. Both 0 and 256 come to 0, which types nothing.
  const int code = composed_ % 256;
  composing_ = false;
  composed_ = 0;
  if (code != 0) out.push_back(KeyPress::character(static_cast<std::uint8_t>(code)));
}

void WindowKeyReader::text(const char* text, std::deque<KeyPress>& out) {
  if (!awaitingText_) return;
  // Cleared even when the text is then dropped, so one unknown key lets through one text event at
  // most.
  awaitingText_ = false;
  // Only a character of the PC's keys is taken; any other (another script) is dropped.
  PhysicalKey key = PhysicalKey::None;
  bool shifted = false;
  // SDL gives text as UTF-8, so a single byte is ASCII and a longer character fails the second
  // test. keyOfCharacter serves only as a filter here; key and shifted go unread.
  if (text[0] != '\0' && text[1] == '\0' && keyOfCharacter(text[0], key, shifted)) {
    out.push_back(KeyPress::character(static_cast<std::uint8_t>(text[0])));
  }
}

}  // namespace quillow
