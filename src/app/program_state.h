// The program-wide records: one per part, owned here for the whole run, and the session that
// hands each part its own.
#pragma once

#include "app/menus.h"
#include "app/program_error_trap.h"
#include "console/console.h"
#include "cyrillic/letter_state.h"
#include "kit/session.h"
#include "record/review_record.h"
#include "selftest/tester_state.h"
#include "wordlists/word_list_state.h"

namespace quillow {

struct ProgramState {
  Routes routes{Place{mainMenu}, Place{fileMenu}, programErrorTrap};
  LetterState letters;
  WordListState wordLists;
  TesterState tester;
  ReviewRecord record;  // none unless the program was given its lists folder's
};

// The session over `state`'s records; it refers to them and lives no longer than they do.
inline Session sessionOf(Console& console, ProgramState& state) {
  return Session{console, state.routes, state.letters, state.wordLists, state.tester, state.record};
}

}  // namespace quillow
