// The line editor: the pair entry screen on which an English expression and its Russian
// counterpart are typed.
#pragma once

#include "shell/place.h"

namespace quillow {

// Switches to the graphics screen and starts the pair entry for state.wordLists.entryMode.
Place startWordPairEntry(Session&);

}  // namespace quillow
