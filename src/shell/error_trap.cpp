// The program-wide error trap and the choice of the active trap.
#include "shell/error_trap.h"

#include "selftest/tester_places.h"
#include "shell/session.h"

namespace quillow {

Place programErrorTrap(Session&, int number) { throw UnhandledError(number); }

Place trapError(Session& session, int number) {
  switch (session.state.trap) {
    case ActiveTrap::Tester:
      return testerErrorTrap(session, number);
    case ActiveTrap::Program:
      break;
  }
  return programErrorTrap(session, number);
}

}  // namespace quillow
