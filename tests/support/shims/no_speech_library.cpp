// Makes the speech library missing: every dlopen of libespeak-ng fails as if not installed.
#include <dlfcn.h>

#include <cstring>

extern "C" void* dlopen(const char* file, int mode) {
  using Open = void* (*)(const char*, int);
  static const Open realOpen = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
  if (file != nullptr && std::strstr(file, "libespeak-ng") != nullptr) return nullptr;
  return realOpen(file, mode);
}
