// The program-wide error trap, active outside the self-test.
#pragma once

#include "kit/place.h"

namespace quillow {

// The message screens of the file and device errors; resumes at the file menu, or for a list
// name already taken while a new list is made, at the new list or the erasing of the old one.
Place programErrorTrap(Session& session, int number);

}  // namespace quillow
