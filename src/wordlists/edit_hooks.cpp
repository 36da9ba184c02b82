// Stand-ins for the list-editing workflow's places until that workflow exists.
// The editing workflow replaces both definitions; until then the file menu's "2" does not
// lead to editing, so Change mode cannot be reached and these only keep the program linked.
#include "wordlists/edit_hooks.h"

#include "shell/menus.h"

namespace quillow {

Place storeReplacement(Session&) { return Place{fileMenu}; }

Place startChange(Session&) { return Place{fileMenu}; }

}  // namespace quillow
