// The retest of missed pairs: its header over the answer screen.
#pragma once

#include "kit/session.h"

namespace quillow {

// The two header lines of a retest answer screen, with the pending count of the direction.
void showRetestHeader(Session& session);

}  // namespace quillow
