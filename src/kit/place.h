// Control passes between screens by entering places afresh: each place runs its screen and
// names the place that comes next, so the call stack never grows.
#pragma once

namespace quillow {

struct Session;

struct Place {
  using Run = Place (*)(Session&);
  Run run = nullptr;  // nullptr: the program ends
  bool operator==(const Place&) const = default;
};

inline constexpr Place kEndProgram{};

// A trap: shows its message for an error number and names the place to resume at; throws
// UnhandledError for a number it does not know.
using ErrorTrap = Place (*)(Session&, int number);

// Runs places from `first` until one ends the program. Errors raised on the way go to the
// active trap, which names the place to resume at.
void runPlaces(Place first, Session& session);

}  // namespace quillow
