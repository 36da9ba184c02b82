// The yardstick for the window's start-up and memory: a bare SDL2 window set up as Quillow's is.
// Software renderer, framebuffer acceleration off, created hidden and shown after the first
// frame; filled with the title screen's cyan; ends on Esc or when the window is closed. As the
// yardstick for key to frame (the bare echo window) every other key turns it black at once.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>

// As Quillow's window does: SDL's wake-up message to a window that is already gone (at the end,
// after a key) is no fault, and must not end the program through Xlib's own handler.
static int passOverLateWakeUp(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  const XErrorHandler inPlace = XSetErrorHandler(nullptr);
  const XErrorHandler standard = XSetErrorHandler(inPlace);
  return standard(display, error);
}

int main() {
  XSetErrorHandler(passOverLateWakeUp);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 700,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  bool echoed = false;
  auto draw = [renderer, &echoed] {
    SDL_SetRenderDrawColor(renderer, 0x00, echoed ? 0x00 : 0xAA, echoed ? 0x00 : 0xAA, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  SDL_ShowWindow(window);
  draw();
  bool running = true;
  while (running) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) break;
    if (event.type == SDL_QUIT) running = false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
      running = false;
    } else if (event.type == SDL_KEYDOWN) {
      echoed = !echoed;
      draw();
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      draw();
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
