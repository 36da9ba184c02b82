// What every screen works with: the console and the program's state records.
#pragma once

#include "console/console.h"
#include "shell/program_state.h"

namespace quillow {

struct Session {
  Console& console;
  ProgramState& state;
};

}  // namespace quillow
