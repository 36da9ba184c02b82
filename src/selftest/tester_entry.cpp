// Entering the self-test from the main menu.
#include "kit/session.h"
#include "selftest/tester_places.h"

namespace quillow {

Place runTester(Session& session) {
  TesterState& tester = session.state.tester;
  tester.visit = VisitState{};
  session.console.SetScreenMode(ScreenMode::TextScreen);
  tester.random.seed(session.console.secondsOfDay() % 60);
  session.state.trap = ActiveTrap::Tester;
  return Place{testMenu};
}

}  // namespace quillow
