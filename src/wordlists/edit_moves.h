// The review record follows an edited list: a changed pair's cards move to its new text.
#pragma once

#include "kit/session.h"

namespace quillow {

// Moves the cards of every pair the edit changed, once the list has been written.
void moveChangedCards(Session& session);

}  // namespace quillow
