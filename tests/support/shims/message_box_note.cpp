// Preloaded into the program: notes the title and text of every simple message box it shows in
// $QUILLOW_MESSAGE_BOX_NOTE (a line each), then shows the box as SDL would.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

using ShowSimpleMessageBox = int (*)(Uint32, const char*, const char*, SDL_Window*);

extern "C" int SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message,
                                        SDL_Window* window) {
  if (const char* note = std::getenv("QUILLOW_MESSAGE_BOX_NOTE")) {
    if (std::FILE* out = std::fopen(note, "a")) {
      std::fprintf(out, "%s\n%s\n", title, message);
      std::fclose(out);
    }
  }
  const auto real =
      reinterpret_cast<ShowSimpleMessageBox>(dlsym(RTLD_NEXT, "SDL_ShowSimpleMessageBox"));
  return real(flags, title, message, window);
}
