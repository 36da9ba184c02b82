// The program-wide records: built once at start-up or kept for the whole run.
#pragma once

#include <string>
#include <vector>

#include "cyrillic/glyph_table.h"
#include "cyrillic/mixed_text.h"
#include "selftest/tester_state.h"
#include "wordlists/word_list_state.h"

namespace quillow {

// Which trap receives the errors raised now.
enum class ActiveTrap { Program, Tester };

struct ProgramState {
  // Where start-up looks for the blank picture file, in order.
  std::vector<std::string> blankFileFolders;
  GlyphTable glyphs;
  TextPen pen;  // the one shared pen of mixed-text drawing
  ActiveTrap trap = ActiveTrap::Program;
  WordListState wordLists;
  TesterState tester;
};

}  // namespace quillow
