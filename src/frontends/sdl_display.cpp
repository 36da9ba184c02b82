// The SDL2 window: nearest-neighbour scaled frames, EGA colours, keys as a PC delivers them.
#include "frontends/sdl_display.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <span>
#include <deque>
#include <vector>

#include "console/errors.h"
#include "console/frame_render.h"
#include "frontends/pc_keyboard.h"

namespace quillow {

namespace {

PhysicalKey physicalKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::Digit1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_MINUS: return PhysicalKey::Minus;
    case SDL_SCANCODE_EQUALS: return PhysicalKey::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return PhysicalKey::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return PhysicalKey::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return PhysicalKey::Backslash;
    case SDL_SCANCODE_SEMICOLON: return PhysicalKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return PhysicalKey::Apostrophe;
    case SDL_SCANCODE_GRAVE: return PhysicalKey::Grave;
    case SDL_SCANCODE_COMMA: return PhysicalKey::Comma;
    case SDL_SCANCODE_PERIOD: return PhysicalKey::Period;
    case SDL_SCANCODE_SLASH: return PhysicalKey::Slash;
    case SDL_SCANCODE_SPACE: return PhysicalKey::Space;
    case SDL_SCANCODE_RETURN: return PhysicalKey::Enter;
    case SDL_SCANCODE_KP_ENTER: return PhysicalKey::KeypadEnter;
    case SDL_SCANCODE_ESCAPE: return PhysicalKey::Escape;
    case SDL_SCANCODE_BACKSPACE: return PhysicalKey::Backspace;
    case SDL_SCANCODE_TAB: return PhysicalKey::Tab;
    case SDL_SCANCODE_UP: return PhysicalKey::Up;
    case SDL_SCANCODE_DOWN: return PhysicalKey::Down;
    case SDL_SCANCODE_LEFT: return PhysicalKey::Left;
    case SDL_SCANCODE_RIGHT: return PhysicalKey::Right;
    case SDL_SCANCODE_HOME: return PhysicalKey::Home;
    case SDL_SCANCODE_END: return PhysicalKey::End;
    case SDL_SCANCODE_PAGEUP: return PhysicalKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return PhysicalKey::PageDown;
    case SDL_SCANCODE_INSERT: return PhysicalKey::Insert;
    case SDL_SCANCODE_DELETE: return PhysicalKey::Delete;
    default: return PhysicalKey::None;
  }
}

// The terminating signals the window turns into the end of the run.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The last terminating signal that arrived. A signal handler can reach nothing else; the key
// wait looks at it at least every kSignalCheckMs.
volatile sig_atomic_t pendingSignal = 0;
constexpr int kSignalCheckMs = 100;

extern "C" void onEndingSignal(int number) { pendingSignal = number; }

class SdlDisplay : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
      : window_(window), renderer_(renderer), texture_(texture) {
    // SDL's own handlers are off (see openSdlDisplay): they would make SIGTERM a closed window
    // and leave SIGHUP to kill the process with its files open.
    pendingSignal = 0;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], &action, &previous_[i]);
    }
  }
  ~SdlDisplay() override { restore(); }

  // The frame is rendered straight into the texture, which keeps it for redrawing.
  void present(const ScreenView& screen) override {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      if (pitch == kFrameWidth * 4) {
        renderFrame(screen, std::span(static_cast<std::uint32_t*>(pixels),
                                      static_cast<std::size_t>(kFrameWidth) * kFrameHeight));
      } else {
        std::vector<std::uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
        renderFrame(screen, frame);
        for (int y = 0; y < kFrameHeight; ++y) {
          std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                      frame.data() + static_cast<std::size_t>(y) * kFrameWidth, kFrameWidth * 4);
        }
      }
      SDL_UnlockTexture(texture_);
    }
    border_ = borderColour(screen);
    // The window was created hidden: it is shown with its first frame, never empty.
    if (!shown_) {
      SDL_ShowWindow(window_);
      shown_ = true;
    }
    draw();
  }

  KeyPress waitKey() override {
    for (;;) {
      endOnSignal();
      if (!pending_.empty()) return take();
      SDL_Event event;
      // Waits a short while at a time, so that a signal is seen between events.
      if (SDL_WaitEventTimeout(&event, kSignalCheckMs) != 0) handle(event);
    }
  }

  KeyPress pollKey() override {
    endOnSignal();
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event) != 0) handle(event);
    return pending_.empty() ? KeyPress{} : take();
  }

  void restore() override {
    if (!handlersRestored_) {
      for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &previous_[i], nullptr);
      }
      handlersRestored_ = true;
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (window_ != nullptr) SDL_Quit();
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

 private:
  void endOnSignal() {
    const int number = pendingSignal;
    if (number != 0) {
      pendingSignal = 0;
      throw ProgramExit(ExitReason::Signal, number);
    }
  }

  KeyPress take() {
    KeyPress key = pending_.front();
    pending_.pop_front();
    return key;
  }

  void handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) throw ProgramExit(ExitReason::WindowClosed);
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw();
    }
    if (event.type != SDL_KEYDOWN) return;
    const SDL_Keymod mods = static_cast<SDL_Keymod>(event.key.keysym.mod);
    const Modifiers modifiers{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0, (mods & KMOD_ALT) != 0};
    KeyPress key = pcKeyPress(physicalKey(event.key.keysym.scancode), modifiers);
    if ((mods & KMOD_CAPS) != 0 && key.bytes.size() == 1 && std::isalpha(static_cast<unsigned char>(key.bytes[0])) &&
        !modifiers.ctrl) {
      key.bytes[0] = static_cast<char>(key.bytes[0] ^ 0x20);
    }
    if (!key.empty()) pending_.push_back(key);
  }

  void draw() {
    if (renderer_ == nullptr) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const int scale = std::max(1, std::min(width / kFrameWidth, height / kFrameHeight));
    const SDL_Rect target{(width - kFrameWidth * scale) / 2, (height - kFrameHeight * scale) / 2,
                          kFrameWidth * scale, kFrameHeight * scale};
    SDL_SetRenderDrawColor(renderer_, (border_ >> 16) & 0xFF, (border_ >> 8) & 0xFF, border_ & 0xFF, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint32_t border_ = 0;
  std::deque<KeyPress> pending_;
  bool shown_ = false;
  struct sigaction previous_[std::size(kEndingSignals)] = {};
  bool handlersRestored_ = false;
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

}  // namespace

std::unique_ptr<Display> openSdlDisplay(std::string& why, int scale) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, realVideoDrivers().c_str());
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* x11 = std::getenv("DISPLAY");
    why = std::getenv("SDL_VIDEODRIVER") != nullptr ? std::string(SDL_GetError())
          : (x11 == nullptr || *x11 == '\0')        ? std::string("no display (DISPLAY is not set)")
                                                    : "the display " + std::string(x11) + " cannot be opened";
    return nullptr;
  }
  // A stand-in driver is no window (and the terminal is used instead), unless one was asked for.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && isStandInDriver(SDL_GetCurrentVideoDriver())) {
    why = "no display";
    SDL_Quit();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("Quillow 1.1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kFrameWidth * scale, kFrameHeight * scale,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight)
                                  : nullptr;
  if (texture == nullptr) {
    why = SDL_GetError();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlDisplay>(window, renderer, texture);
}

}  // namespace quillow
