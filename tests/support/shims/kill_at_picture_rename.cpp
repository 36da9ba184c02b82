// Preloaded into the program: with QUILLOW_KILL_AT_PICTURE_RENAME set, the program is killed
// (SIGKILL) as it gives a picture's scratch file ("<name>.png.QUILLOW.<n>.TMP") the picture's
// name, as a kill or a power cut at that moment would: the scratch file stays.
#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>
#include <string_view>

using Rename = int (*)(const char*, const char*);

extern "C" int rename(const char* from, const char* to) {
  const std::string_view name(from);
  const bool pictureScratch = (name.find(".png.QUILLOW.") != std::string_view::npos ||
                               name.find(".svg.QUILLOW.") != std::string_view::npos) &&
                              name.ends_with(".TMP");
  if (pictureScratch && std::getenv("QUILLOW_KILL_AT_PICTURE_RENAME") != nullptr) ::raise(SIGKILL);
  const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}
