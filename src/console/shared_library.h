// A shared library opened at its first use with dlopen, closed with its owner.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillow {

// Whether closing the last handle of a library unloads it, or it stays loaded to the end.
enum class Unloading { WhenClosed, Never };

class SharedLibrary {
 public:
  // The first of `sonames` that loads. Nothing when none does, and `failure` holds the line
  // "<user> needs <first soname>: install the Debian package <package>."
  static std::optional<SharedLibrary> open(std::initializer_list<const char*> sonames,
                                           std::string_view package, std::string_view user,
                                           std::string& failure,
                                           Unloading unloading = Unloading::WhenClosed);

  // The address of the symbol, or nullptr when the library has none of that name.
  void* symbol(const char* name) const;
  template <typename Function>
  Function* function(const char* name) const {
    return reinterpret_cast<Function*>(symbol(name));
  }
  const std::string& soname() const { return soname_; }

 private:
  struct Closer {
    void operator()(void* handle) const;
  };
  SharedLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}

  std::unique_ptr<void, Closer> handle_;
  std::string soname_;
};

}  // namespace quillow
