// The console of console_fixture.h with the program's state records and the session over them,
// for the screens and parts of the program that take a session.
#pragma once

#include "app/program_state.h"
#include "console_fixture.h"
#include "kit/session.h"

namespace quillow::testing {

// ConsoleOn with the program's state records and the session over them.
template <typename DisplayType>
struct SessionOn : ConsoleOn<DisplayType> {
  explicit SessionOn(HostFiles& hostFiles, int secondsOfDay = kNoon)
      : ConsoleOn<DisplayType>(hostFiles, secondsOfDay) {}

  ProgramState state;
  Session session = sessionOf(this->console, state);
};

// The session on the headless display.
using HeadlessSession = SessionOn<HeadlessDisplay>;

// The session over a fresh folder whose files fail on demand.
struct SessionFixture : FolderFiles, HeadlessSession {
  explicit SessionFixture(int secondsOfDay = kNoon) : HeadlessSession(files, secondsOfDay) {}
};

}  // namespace quillow::testing
