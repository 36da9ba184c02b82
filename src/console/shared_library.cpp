// Opening a shared library by one of its sonames, and its symbols.
#include "console/shared_library.h"

#include <dlfcn.h>

namespace quillow {

void SharedLibrary::Closer::operator()(void* handle) const {
  if (handle != nullptr) ::dlclose(handle);
}

std::optional<SharedLibrary> SharedLibrary::open(std::initializer_list<const char*> sonames,
                                                 std::string_view package, std::string_view user,
                                                 std::string& failure, Unloading unloading) {
  // RTLD_LOCAL: its symbols stay its own, so a second library of the same names is no clash.
  int flags = RTLD_NOW | RTLD_LOCAL;
  switch (unloading) {
    case Unloading::WhenClosed:
      break;
    case Unloading::Never:
      flags |= RTLD_NODELETE;
      break;
  }
  for (const char* soname : sonames) {
    if (void* handle = ::dlopen(soname, flags)) return SharedLibrary(handle, soname);
  }
  failure = std::string(user) + " needs " + (sonames.size() > 0 ? *sonames.begin() : "a library") +
            ": install the Debian package " + std::string(package) + ".";
  return std::nullopt;
}

void* SharedLibrary::symbol(const char* name) const { return ::dlsym(handle_.get(), name); }

}  // namespace quillow
