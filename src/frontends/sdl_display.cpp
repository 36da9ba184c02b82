// The SDL2 window: nearest-neighbour scaled frames, EGA colours, keys as a PC delivers them,
// Alt+Enter for full screen, the program's icon, a scale that fits the desktop.
#include "frontends/sdl_display.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <string>

#include "console/errors.h"
#include "console/frame_render.h"
#include "console/version.h"
#include "frontends/no_window.h"
#include "frontends/sdl_keys.h"
#include "frontends/sdl_x11.h"
#include "frontends/signal_watcher.h"
#include "frontends/surface_frame.h"
#include "frontends/window_icon.h"

namespace quillow {

namespace {

class SdlDisplay : public Display {
 public:
  SdlDisplay(SDL_Window* window, std::unique_ptr<SignalWatcher> watcher, std::uint32_t signalEvent,
             XModifierBits bits)
      : window_(window), keys_(bits), watcher_(std::move(watcher)), signalEvent_(signalEvent) {}
  ~SdlDisplay() override { restore(); }

  // The frame is drawn straight into the window's own picture; the view (the console's
  // screens) is kept for drawing it again when the window is uncovered or resized.
  void present(const ScreenView& screen) override {
    screen_ = screen;
    // The window was created hidden: it is shown with its first frame, never empty.
    if (!shown_) {
      SDL_ShowWindow(window_);
      shown_ = true;
    }
    draw();
  }

  KeyPress waitKey() override {
    for (;;) {
      if (!pending_.empty()) return take();
      SDL_Event event;
      // Blocks; a signal arrives as an event of its own (see openSdlDisplay).
      if (SDL_WaitEvent(&event) == 0) throw ProgramExit(ExitReason::WindowClosed);
      handle(event);
    }
  }

  KeyPress pollKey() override {
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event) != 0) handle(event);
    return pending_.empty() ? KeyPress{} : take();
  }

  void restore() override {
    watcher_.reset();
    if (window_ != nullptr) {
      SDL_DestroyWindow(window_);
      SDL_Quit();
    }
    window_ = nullptr;
  }

 private:
  KeyPress take() {
    KeyPress key = pending_.front();
    pending_.pop_front();
    return key;
  }

  void handle(const SDL_Event& event) {
    // Closed by the window manager, or destroyed by another client: the same end.
    if (event.type == SDL_QUIT || xWindowDestroyed(event)) {
      throw ProgramExit(ExitReason::WindowClosed);
    }
    if (event.type == signalEvent_) throw ProgramExit(ExitReason::Signal, event.user.code);
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw();
    }
    if (keys_.handle(event, pending_) == WindowCommand::ToggleFullScreen) toggleFullScreen();
  }

  // Desktop full screen and back; the new size comes as a size change, which redraws the
  // picture at the largest whole scale that fits.
  void toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    draw();
  }

  void draw() {
    if (window_ == nullptr || !shown_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    drawFrameOnSurface(screen_, surface);
    SDL_UpdateWindowSurface(window_);
  }

  SDL_Window* window_ = nullptr;
  ScreenView screen_;
  WindowKeyReader keys_;
  std::deque<KeyPress> pending_;
  bool shown_ = false;
  std::unique_ptr<SignalWatcher> watcher_;
  std::uint32_t signalEvent_ = 0;
};

// The video drivers worth trying: those of a display that this session has. SDL's stand-ins
// without a screen (offscreen, dummy) would open a window nobody sees and wait for keys forever.
std::string realVideoDrivers() {
  std::string drivers;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x11 != nullptr && *x11 != '\0') drivers += "x11,";
  if (wayland != nullptr && *wayland != '\0') drivers += "wayland,";
  return drivers + "KMSDRM";
}

bool isStandInDriver(const char* driver) {
  const std::string name = driver != nullptr ? driver : "";
  return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

// The program's icon on the window, for the window manager's title bar and task list.
void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(kWindowIconPixels.data()), kWindowIconSide, kWindowIconSide, 32,
      kWindowIconSide * 4, SDL_PIXELFORMAT_RGB888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The scale asked for, or the largest whole one below it at which the window fits the usable
// area of the desktop it opens on (the screen less the panels), so its title bar stays in reach;
// none asked for (0), the one that takes about two thirds of its height (defaultScale).
int scaleThatFits(int asked, std::string* notice) {
  SDL_Rect area{};
  const bool known = SDL_GetDisplayUsableBounds(0, &area) == 0;
  if (asked == 0)
    return defaultScale(kFrameWidth, kFrameHeight, known ? area.w : 0, known ? area.h : 0);
  if (!known) return asked;
  const int scale = fittingScale(asked, kFrameWidth, kFrameHeight, area.w, area.h);
  if (scale < asked && notice != nullptr) {
    *notice = "Quillow: scale " + std::to_string(asked) + " does not fit the desktop (" +
              std::to_string(area.w) + " x " + std::to_string(area.h) + " usable); the window " +
              "takes scale " + std::to_string(scale) + " (" + std::to_string(kFrameWidth * scale) +
              " x " + std::to_string(kFrameHeight * scale) + ").";
  }
  return scale;
}

}  // namespace

// Where the signal watcher finds the event type that carries a signal into the event queue.
struct SignalEvents {
  std::atomic<std::uint32_t> type{0};
  std::atomic<int> early{0};  // a signal that came before the event type was registered

  void post(int number) {
    SDL_Event event{};
    event.type = type;
    event.user.code = number;
    SDL_PushEvent(&event);
  }
};

std::unique_ptr<Display> openSdlDisplay(std::string& why, const WindowOptions& options,
                                        std::string* notice) {
  // The watcher comes first, so that every thread SDL starts leaves the signals to it.
  auto events = std::make_shared<SignalEvents>();
  auto watcher = std::make_unique<SignalWatcher>([events](int number) {
    if (events->type == 0) {
      events->early = number;
    } else {
      events->post(number);
    }
  });
  SDL_SetHint(SDL_HINT_VIDEODRIVER, realVideoDrivers().c_str());
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  passOverErrorsOfNoFault();
  int started = 0;
  {
    const QuietStandardError quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    why = noWindowReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                         std::getenv("SDL_VIDEODRIVER") != nullptr ? SDL_GetError() : nullptr);
    return nullptr;
  }
  // A stand-in driver is no window (and the terminal is used instead), unless one was asked for.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && isStandInDriver(SDL_GetCurrentVideoDriver())) {
    why = "no display";
    SDL_Quit();
    return nullptr;
  }
  const int scale = scaleThatFits(options.scale, notice);
  SDL_Window* window =
      SDL_CreateWindow(kProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kFrameWidth * scale, kFrameHeight * scale,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                           (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (window == nullptr) {
    why = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // Each key is taken with the modifiers of its own event, which only the window system's
  // event carries; and characters of keys that have no place of their own come as text.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_StartTextInput();
  keepAspectWhenResized(window, kFrameWidth, kFrameHeight);
  watchForOutsideClose(window);
  setWindowIcon(window);
  events->type = SDL_RegisterEvents(1);
  if (const int early = events->early.exchange(0); early != 0) events->post(early);
  return std::make_unique<SdlDisplay>(window, std::move(watcher), events->type,
                                      xModifierBits(window));
}

}  // namespace quillow
