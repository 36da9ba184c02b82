// Stands in for the pair entry until the line editor provides it: the list is left open
// and the file menu, which closes it, is entered.
#include "cyrillic/line_editor.h"
#include "shell/menus.h"

namespace quillow {

[[gnu::weak]] Place startWordPairEntry(Session&) { return Place{fileMenu}; }

}  // namespace quillow
