// What the window needs from X itself: the modifier state that an X key event carries, the
// aspect its window manager is to keep, the window closed from outside, and which X errors are
// no fault of the program's.
#pragma once

#include <SDL.h>

namespace quillow {

// The modifiers held at the moment of one key, as the X server recorded them in its event.
struct XKeyState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;
  bool capsLock = false;
  unsigned keycode = 0;  // the X key code: the key's place, whatever the layout
};

// Which bits of the X modifier state stand for Alt and NumLock on the window's server.
struct XModifierBits {
  unsigned alt = 0;
  unsigned numLock = 0;
};

// Zero bits when the window is not on X.
XModifierBits xModifierBits(SDL_Window* window);

// True, with the state, when the event is the window system's event of an X key press.
bool xKeyPressState(const SDL_Event& event, XModifierBits bits, XKeyState& state);

// Asks the window manager to keep the window's sides in the ratio width : height when the
// user resizes it; nothing when the window is not on X.
void keepAspectWhenResized(SDL_Window* window, int width, int height);

// Marks the window as the program's own, so that its end by another client (`xdotool
// windowclose`, a session ending) is known: the X errors of requests on it afterwards are then
// passed over, and its destruction comes as an event of the window system (below).
void watchForOutsideClose(SDL_Window* window);

// True when the event is the window system's news that a window marked above was destroyed.
bool xWindowDestroyed(const SDL_Event& event);

// Lets pass the X errors that are no fault of the program's: those of requests on its own
// window after another client destroyed it (see watchForOutsideClose), and a late wake-up: SDL
// wakes its waiting event loop with a message to the window, sent on a connection of its own,
// and when the server takes that message only after the window has gone (the user left at
// once, the server was busy) the message fails. Every other X error goes to X's own handler,
// which reports it and ends the program. To be called before SDL starts, so that SDL's own
// handler passes errors on to this one.
void passOverErrorsOfNoFault();

}  // namespace quillow
