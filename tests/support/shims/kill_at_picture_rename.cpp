// Preloaded into the program: with QUILLOW_KILL_AT_PICTURE_RENAME set, the program is killed
// (SIGKILL) as it gives a picture's scratch file ("<name>.png.QUILLOW.<n>.TMP") the picture's
// name (by rename, or by renameat2 where it must not write over a file), as a kill or a power
// cut at that moment would: the scratch file stays.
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

// A picture that must not write over a file that appeared meanwhile is named by renameat2.
using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned);

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags) {
  const std::string_view name(from);
  const bool pictureScratch = (name.find(".png.QUILLOW.") != std::string_view::npos ||
                               name.find(".svg.QUILLOW.") != std::string_view::npos) &&
                              name.ends_with(".TMP");
  if (pictureScratch && std::getenv("QUILLOW_KILL_AT_PICTURE_RENAME") != nullptr) ::raise(SIGKILL);
  const auto real = reinterpret_cast<RenameAt2>(dlsym(RTLD_NEXT, "renameat2"));
  return real(fromFolder, from, toFolder, to, flags);
}
