// The two workflows that build word lists: making a new list and adding to one.
#pragma once

#include "kit/place.h"

namespace quillow {

// "<1> make a new word list?": the number prompt, the NameConfirmation, then the creation.
Place newList(Session& session);
// The creation of the confirmed list, then its pair entry.
Place createNewList(Session& session);
// "<3> add to an existing word list?": the number prompt, the opening, then the pair entry.
Place addToList(Session& session);

}  // namespace quillow
