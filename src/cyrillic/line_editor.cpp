// Stand-in for the pair entry until the line editor replaces this file: the list stays open
// and the file menu, which closes it, is entered.
#include "cyrillic/line_editor.h"

#include "shell/menus.h"

namespace quillow {

Place startWordPairEntry(Session&) { return Place{fileMenu}; }

}  // namespace quillow
