// The window's key events turned into the key presses of a PC keyboard, in the order they came.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "console/key_press.h"
#include "frontends/pc_keyboard.h"
#include "frontends/sdl_x11.h"

namespace quillow {

// What a key asks of the window itself rather than of the program's screens.
enum class WindowCommand { None, ToggleFullScreen };

// Reads the key events of one window. The modifiers of a key are those its own event carries:
// on X the server's state at the moment of the key (which SDL hands over in the window
// system's event just before the key's own), elsewhere the state SDL gives with the key.
class WindowKeyReader {
 public:
  explicit WindowKeyReader(XModifierBits bits = {}) : bits_(bits) {}

  // Takes one event; the key presses it completes go to the end of `out`. Alt+Enter is the
  // window's own key: it gives no key press, only the command to toggle full screen.
  WindowCommand handle(const SDL_Event& event, std::deque<KeyPress>& out);

 private:
  WindowCommand keyDown(const SDL_KeyboardEvent& key, std::deque<KeyPress>& out);
  void keyUp(const SDL_KeyboardEvent& key, std::deque<KeyPress>& out);
  void text(const char* text, std::deque<KeyPress>& out);
  // The press of a key by its US place, Caps Lock heeded for letters.
  static KeyPress usKeyPress(PhysicalKey physical, Modifiers modifiers, bool capsLock);
  // The key's press with the layout's text for it (see KeyPress).
  static void layoutText(KeyPress key, const char* text, std::deque<KeyPress>& out);
  void flushLayoutKey(std::deque<KeyPress>& out);
  Modifiers modifiersOf(const SDL_KeyboardEvent& key, bool& capsLock) const;

  XModifierBits bits_;
  bool haveXState_ = false;  // an X key press came and its SDL key is still to come
  XKeyState xState_{};
  bool awaitingText_ = false;  // a key of no known place: its character follows as text
  bool composing_ = false;     // Alt is held and keypad digits were typed with it
  int composed_ = 0;
  // A character key on X, held until the text with the layout's character for it comes.
  std::optional<KeyPress> layoutKey_;
};

}  // namespace quillow
