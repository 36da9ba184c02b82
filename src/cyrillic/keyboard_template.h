// The on-screen keyboard template of the Russian layout and the regular-keys hint line.
#pragma once

#include "console/console.h"
#include "cyrillic/glyph_table.h"

namespace quillow {

// Clears rows 23 and 24, draws the key outlines, the letters and the hint on row 25. Expects
// white on blue and blank rows 20 to 22; leaves white on blue.
void showKeyboardTemplate(Console& console, const GlyphTable& glyphs);
void drawKeyboardOutline(Console& console);
void drawKeyboardLetters(Console& console, const GlyphTable& glyphs);

}  // namespace quillow
