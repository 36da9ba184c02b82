// Opening a shared library by its sonames, and the line that names its package when it is missing.
#include "console/shared_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace quillow {

SharedLibrary::SharedLibrary(const std::vector<std::string>& names, std::string package,
                             const std::string& user, Unloading unloading) {
  int mode = RTLD_NOW | RTLD_LOCAL;
  switch (unloading) {
    case Unloading::WhenClosed:
      break;
    case Unloading::Never:
      mode |= RTLD_NODELETE;
      break;
  }
  const char* folder = std::getenv("QUILLOW_LIBRARY_FOLDER");
  for (const std::string& name : names) {
    const bool bare = name.find('/') == std::string::npos;
    const std::string path =
        bare && folder != nullptr && *folder != '\0' ? std::string(folder) + "/" + name : name;
    handle_ = ::dlopen(path.c_str(), mode);
    if (handle_ != nullptr) return;
    // A file that is there and does not load (damaged, or wanting a symbol) is no missing
    // package: the loader's own words say what is wrong with it.
    const char* error = ::dlerror();
    if (error != nullptr && std::strstr(error, "No such file or directory") == nullptr) {
      missing_ = user + " cannot load " + error;
      return;
    }
  }
  const std::string first = names.empty() ? std::string("a library") : names.front();
  const auto slash = first.rfind('/');
  missing_ = user + " needs " + (slash == std::string::npos ? first : first.substr(slash + 1)) +
             ": install the Debian package " + package;
}

SharedLibrary::~SharedLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace quillow
