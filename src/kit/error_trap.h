// Errors raised by console and file operations, handed to the active trap.
#pragma once

#include <exception>
#include <string>

#include "kit/place.h"

namespace quillow {

// An error number that no trap handles: the program ends, cleanly.
class UnhandledError : public std::exception {
 public:
  explicit UnhandledError(int number)
      : number_(number), text_("error " + std::to_string(number) + " is not handled") {}
  int number() const { return number_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int number_ = 0;
  std::string text_;
};

// Hands `number` to the active trap (Routes::trap), which shows its message and names the
// place to resume at; throws UnhandledError when there is no trap or the trap does not know it.
Place trapError(Session& session, int number);

}  // namespace quillow
