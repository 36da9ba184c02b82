// What every screen works with: the console and one state record per part of the program.
#pragma once

#include "console/console.h"
#include "kit/place.h"

namespace quillow {

// Each record is defined by the part that owns it and only declared here: a part includes the
// header of its own record (and of the letters' below it), so the word lists compile without
// the tester's record and the tester without theirs.
struct LetterState;    // cyrillic/letter_state.h
struct WordListState;  // wordlists/word_list_state.h
struct TesterState;    // selftest/tester_state.h
class ReviewRecord;    // record/review_record.h: every answer and card, beside the lists

// Where control goes that no part decides for itself, filled in by the program: the two menus
// the parts return to, and the trap that receives the errors raised now.
struct Routes {
  Place mainMenu;            // where the self-test returns
  Place fileMenu;            // where the word-list workflows return
  ErrorTrap trap = nullptr;  // the active trap
};

struct Session {
  Console& console;
  Routes& routes;
  LetterState& letters;
  WordListState& wordLists;
  TesterState& tester;
  ReviewRecord& record;
};

}  // namespace quillow
