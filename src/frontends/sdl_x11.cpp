// The X modifier state of a key press, read from the window system's event that SDL passes on;
// the window's aspect hint; the window destroyed from outside; the X error handler.
#include "frontends/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xproto.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace quillow {

namespace {

// True, with SDL's facts of the window, when the window is on X.
bool x11WindowInfo(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

XModifierBits xModifierBits(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11WindowInfo(window, info)) return {};
  Display* display = info.info.x11.display;
  return XModifierBits{XkbKeysymToModifiers(display, XK_Alt_L),
                       XkbKeysymToModifiers(display, XK_Num_Lock)};
}

bool xKeyPressState(const SDL_Event& event, XModifierBits bits, XKeyState& state) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11 ||
      event.syswm.msg->msg.x11.event.type != KeyPress) {
    return false;
  }
  const unsigned mask = event.syswm.msg->msg.x11.event.xkey.state;
  state = XKeyState{(mask & ShiftMask) != 0, (mask & ControlMask) != 0,
                    (mask & bits.alt) != 0,  (mask & bits.numLock) != 0,
                    (mask & LockMask) != 0,  event.syswm.msg->msg.x11.event.xkey.keycode};
  return true;
}

void keepAspectWhenResized(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  if (!x11WindowInfo(window, info)) return;
  Display* display = info.info.x11.display;
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  long supplied = 0;
  XGetWMNormalHints(display, info.info.x11.window, hints, &supplied);
  hints->flags |= PAspect;
  hints->min_aspect.x = hints->max_aspect.x = width;
  hints->min_aspect.y = hints->max_aspect.y = height;
  XSetWMNormalHints(display, info.info.x11.window, hints);
  XFree(hints);
  XFlush(display);
}

namespace {

// The program's own windows are kept in the connection's table of client-side notes (an X
// context, no request to the server) under this name, so that the error handler, which gets
// only the connection and the error, can tell them.
XContext ownWindows() { return XStringToContext("quillow-window"); }

bool isOwnWindow(Display* display, XID resource) {
  XPointer note = nullptr;
  return XFindContext(display, resource, ownWindows(), &note) == 0;
}

}  // namespace

void watchForOutsideClose(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11WindowInfo(window, info)) return;
  static const char mark = 0;  // what the note points at; only its presence counts
  XSaveContext(info.info.x11.display, info.info.x11.window, ownWindows(), const_cast<char*>(&mark));
}

bool xWindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && isOwnWindow(x.xdestroywindow.display, x.xdestroywindow.window);
}

namespace {

int passOverErrorOfNoFault(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      isOwnWindow(display, error->resourceid)) {
    return 0;
  }
  // Xlib hands X's own handler only to a caller that replaces it: putting the default in
  // place hands back the handler that was there, and putting that back hands back X's.
  const XErrorHandler inPlace = XSetErrorHandler(nullptr);
  const XErrorHandler standard = XSetErrorHandler(inPlace);
  return standard(display, error);
}

}  // namespace

void passOverErrorsOfNoFault() { XSetErrorHandler(passOverErrorOfNoFault); }

}  // namespace quillow
