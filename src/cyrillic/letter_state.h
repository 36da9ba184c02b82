// What the Cyrillic text keeps for the whole run: the letter pictures and the shared pen.
#pragma once

#include <string>
#include <vector>

#include "cyrillic/glyph_table.h"
#include "cyrillic/mixed_text.h"

namespace quillow {

struct LetterState {
  // Where start-up looks for the blank picture file after the working folder, in order.
  std::vector<std::string> blankFileFolders;
  GlyphTable glyphs;
  TextPen pen;  // the one shared pen of mixed-text drawing
};

}  // namespace quillow
