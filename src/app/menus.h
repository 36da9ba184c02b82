// The start-up screens and the two menus of the program.
#pragma once

#include "kit/place.h"

namespace quillow {

Place titleScreen(Session& session);
Place loadLetters(Session& session);
Place mainMenu(Session& session);
Place fileMenu(Session& session);

}  // namespace quillow
