// The terminal description looked up before curses starts: known, and with cursor addressing.
#include "frontends/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace quillow {

namespace {

// Asks terminfo whether the terminal named by TERM is described and has a cursor-addressing
// string, and words the refusal when not; an unset TERM reads as an empty name.
std::string terminalType() {
  const char* term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

}  // namespace

std::string unknownTerminalReason() {
  return "the terminal type \"" + terminalType() + "\" is not known";
}

bool terminalTypeCanShowScreens(std::string& why) {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    why = unknownTerminalReason();
    return false;
  }
  const char* cursorAddress = tigetstr("cup");
  // tigetstr gives a null pointer for a missing capability and -1 for a name that is not a string
  // capability.
  const bool placesCursor =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!placesCursor) why = "the terminal type \"" + terminalType() + "\" cannot place the cursor";
  return placesCursor;
}

}  // namespace quillow
