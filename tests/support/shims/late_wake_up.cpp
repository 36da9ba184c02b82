// Preloaded into the window program: holds back every message a window sends to itself (SDL's
// wake-up of its waiting event loop) until its connection closes, as an X server that serves
// that connection late would; then notes in $QUILLOW_LATE_WAKE_UP_NOTE that one went late.
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The one message held back; a preloaded stand-in for an X call has nowhere else to keep it.
struct HeldMessage {
  Display* display = nullptr;
  Window window = 0;
  XEvent event{};
};
HeldMessage held;

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using SendEvent = int (*)(Display*, Window, Bool, long, XEvent*);
using CloseDisplay = int (*)(Display*);

}  // namespace

extern "C" int XSendEvent(Display* display, Window window, Bool propagate, long mask,
                          XEvent* event) {
  if (event->type == ClientMessage && window != DefaultRootWindow(display)) {
    held = HeldMessage{display, window, *event};
    return 1;
  }
  return real<SendEvent>("XSendEvent")(display, window, propagate, mask, event);
}

extern "C" int XCloseDisplay(Display* display) {
  if (held.display == display) {
    real<SendEvent>("XSendEvent")(display, held.window, False, NoEventMask, &held.event);
    XSync(display, False);
    held = HeldMessage{};
    if (const char* note = std::getenv("QUILLOW_LATE_WAKE_UP_NOTE")) {
      if (std::FILE* out = std::fopen(note, "w")) {
        std::fputs("sent late\n", out);
        std::fclose(out);
      }
    }
  }
  return real<CloseDisplay>("XCloseDisplay")(display);
}
