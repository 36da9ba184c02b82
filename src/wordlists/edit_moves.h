// The review record follows an edited list: a changed pair's cards move to its new text.
#pragma once

#include <optional>
#include <string_view>

#include "kit/session.h"

namespace quillow {

// The list number the tester reads a list of this number text as ("12": 12); nothing for a
// text that names a file the tester never reads ("012", "1!a").
std::optional<int> testedListNumber(std::string_view numberText);

// Moves the cards of every pair the edit changed, once the list has been written.
void moveChangedCards(Session& session);

}  // namespace quillow
