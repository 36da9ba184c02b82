// The two places of the list-editing workflow that the pair entry and its confirmation use.
#pragma once

#include "kit/place.h"

namespace quillow {

// Enter on the pair confirmation while changing an entry: the pair in
// state.wordLists.draft becomes the replacement entry of the list being edited.
Place storeReplacement(Session& session);

// The start of a change (heading, replacement prompt, then the short set-up of the pair
// entry); where the over-long expression message restarts in Change mode.
Place startChange(Session& session);

}  // namespace quillow
