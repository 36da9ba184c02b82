// The traps that receive errors raised by console and file operations.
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

// Shows the active trap's message for `number` and names the place to resume at; throws
// UnhandledError for a number the trap does not know.
Place trapError(Session& session, int number);

// The program-wide trap (outside the self-test).
Place programErrorTrap(Session& session, int number);

}  // namespace quillow
