// What every screen works with: the console and the program's state records.
#pragma once

#include "app/program_state.h"
#include "console/console.h"

namespace quillow {

struct Session {
  Console& console;
  ProgramState& state;
};

}  // namespace quillow
