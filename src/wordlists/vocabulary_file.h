// A word list on disk: creating it, opening it for adding, and loading it whole.
#pragma once

#include <string>

#include "kit/place.h"
#include "kit/session.h"

namespace quillow {

// The channel of the existence test before a list is opened for adding.
inline constexpr int kExistenceTestChannel = 3;

// Makes an empty scratch file of a new name (openScratchFile: exclusively, never an existing
// file), closes it and gives it the name state.wordLists.listName, or removes it again. Raises 58
// when the name is taken (the trap then offers to erase the old list and go on).
void makeListFromScratchFile(Session& session);

// The step after the naming: opens state.wordLists.listName for output on the list channel
// (creating or emptying it) and goes on to the pair entry of a new list.
Place openNewListForOutput(Session& session);

// Opens the named list for appending on the list channel, after making a cut-short tail whole
// (tailRepairText); raises 53, creating nothing, when it does not exist.
void openListForAdding(Console& console, const std::string& name);

// The list loader: reads every record of "Russ" + state.wordLists.numberText + ".DAT" into
// state.wordLists.loaded under a "loading..." count, and sets state.wordLists.listName.
// Returns true when the list is loaded; false when the user pressed Esc while it loaded
// (files closed, the earlier loaded list kept): the caller then enters the file menu. A
// missing file raises 53.
bool loadList(Session& session);

}  // namespace quillow
