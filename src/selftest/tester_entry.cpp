// Entering the self-test from the main menu.
#include "kit/session.h"
#include "selftest/tester_places.h"
#include "selftest/tester_state.h"

namespace quillow {

Place runTester(Session& session) {
  TesterState& tester = session.tester;
  tester.visit = VisitState{};
  session.console.SetScreenMode(ScreenMode::TextScreen);
  tester.random.seed(session.console.SecondsOfDay() % 60);
  session.routes.trap = testerErrorTrap;
  return Place{testMenu};
}

}  // namespace quillow
