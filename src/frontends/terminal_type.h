// Whether the terminal named by TERM can show the screens at all.
#pragma once

#include <string>

namespace quillow {

// True when the terminal's description is known and it can place the cursor; else false and
// `why` says which it lacks, in the words of the one-line refusal.
bool terminalTypeCanShowScreens(std::string& why);

// The reason given for a terminal type without a description.
std::string unknownTerminalReason();

}  // namespace quillow
