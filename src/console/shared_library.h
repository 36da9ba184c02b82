// A shared library opened with dlopen when its work first comes, and closed with its handle.
#pragma once

#include <string>
#include <vector>

namespace quillow {

// The program names no library here at link time: it opens one by its sonames or paths (the
// first that loads wins) when the feature that needs it is first used. One that is missing leaves
// the rest of the program working and says, in `missing()`, which Debian package brings it.
// QUILLOW_LIBRARY_FOLDER, when set, is the one folder a bare soname is looked for in (the tests
// point it at a folder without the library).
// Whether the library leaves the process when its handle closes, or stays loaded to the end (a
// library whose second start in one process hangs, or that keeps memory in its own variables).
enum class Unloading { WhenClosed, Never };

class SharedLibrary {
 public:
  // `user` names who needs it in the line of a missing library ("Quillow's speech needs ...").
  SharedLibrary(const std::vector<std::string>& names, std::string package,
                const std::string& user = "Quillow", Unloading unloading = Unloading::WhenClosed);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  // The symbol's address, nullptr when the library is missing or lacks it.
  void* symbol(const char* name) const;
  template <typename Function>
  Function function(const char* name) const {
    return reinterpret_cast<Function>(symbol(name));
  }
  // "Quillow needs libcairo.so.2: install the Debian package libcairo2", or "Quillow cannot
  // load " and the loader's reason for a file that is there but does not load; empty once
  // loaded.
  const std::string& missing() const { return missing_; }

 private:
  void* handle_ = nullptr;
  std::string missing_;
};

}  // namespace quillow
