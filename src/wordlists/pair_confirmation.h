// The list-building pieces of the pair entry: the row-2 heading and the pair confirmation.
#pragma once

#include <string>

#include "console/console.h"
#include "cyrillic/glyph_table.h"
#include "cyrillic/mixed_text.h"
#include "kit/place.h"
#include "wordlists/entry_mode.h"
#include "wordlists/word_pair.h"

namespace quillow {

// The heading on row 2 with the list's name (new list, adding); nothing for a change.
// Drawn in the current colours.
void drawListHeading(Console& console, EntryMode mode, const std::string& listName);

// The joined double-line outline over rows 7-11 from column 31, the English text on row 8
// and the Russian text on row 10 from column 35. The pen is left after the Russian text.
void drawPairOutline(Console& console, const GlyphTable& glyphs, TextPen& pen,
                     const WordPair& pair);

// "O.K. to save?   " at row 14, column 33, in its single-line box over rows 13-15.
void drawSaveQuestionBox(Console& console);

// Shows the pair in state.wordLists.draft and asks whether to keep it. Enter: new list and
// adding write the record on channel 1 and go on with the next pair; a change hands the pair
// to the editing workflow. N drops it and starts a new pair; Esc leaves for the file menu.
Place pairConfirmation(Session& session);

}  // namespace quillow
