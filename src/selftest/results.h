// The summary line of the results, shared by the results and every page of the missed listing.
#pragma once

#include "kit/session.h"

namespace quillow {

// Clears the screen and prints the summary on row 2; draws nothing when no pair is loaded.
void showResultsSummary(Session& session);

}  // namespace quillow
