// The program-wide error trap: its message screens and the places it resumes at.
#include "app/program_error_trap.h"

#include <optional>
#include <vector>

#include "app/menus.h"
#include "console/errors.h"
#include "kit/error_trap.h"
#include "kit/framed_box.h"
#include "kit/session.h"
#include "wordlists/new_list.h"
#include "wordlists/vocabulary_file.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

// One error screen of the trap, with what differs from the others.
struct TrapRow {
  int number = 0;
  // Set for the two screens of a missing file: the one at the number prompt and the other.
  // The trap clears the prompt's flag each time it waits for a key under either.
  std::optional<bool> atNumberPrompt = std::nullopt;
  BoxScreen screen;
  // A list name already taken: while a new list is made, Esc leads to a fresh name and E goes
  // on with the old file erased. Every other screen, and this one otherwise, leads to the file
  // menu on Esc.
  bool offersErase = false;
};

const std::vector<TrapRow>& trapRows() {
  // The three device errors share the printer's screen.
  static const BoxScreen printer{
      .top = 4,
      .bottom = 16,
      .lines = {{7, 16, "Make sure that your printer is properly connected,"},
                {8, 22, "turned on, on line, and fed with paper."},
                {10, 20, "Whatever is wrong is a hardware problem."},
                {13, 25, "Press <Esc> to continue."}}};
  static const std::vector<TrapRow> rows = {
      {.number = error::kDeviceFault, .screen = printer},
      {.number = error::kDeviceIoError, .screen = printer},
      {.number = error::kDeviceUnavailable, .screen = printer},
      {.number = error::kFileNotFound,
       .atNumberPrompt = true,
       .screen = {.top = 6,
                  .bottom = 15,
                  .lines = {{8, 21, "There are no Russian vocabulary files"},
                            {9, 27, "in the current directory."},
                            {12, 28, "Press <Esc> to continue."}}}},
      {.number = error::kFileNotFound,
       .atNumberPrompt = false,
       .screen = {.top = 6,
                  .bottom = 15,
                  .lines = {{9, 24, "There is no file with that number."},
                            {12, 28, "Press <Esc> to continue."}},
                  .hidesCursor = false}},
      // Quillow's own screen: a list name that is not a plain file is refused before it is
      // opened, and the file menu follows as after the other file errors.
      {.number = error::kNotPlainFile,
       .screen = {.top = 6,
                  .bottom = 15,
                  .lines = {{8, 18, "That name belongs to a folder, a link, a pipe"},
                            {9, 24, "or a device, not to a plain file."},
                            {12, 28, "Press <Esc> to continue."}}}},
      // Quillow's own screen: two files whose names differ only in letter case stand for one
      // list, and neither is taken for it.
      {.number = error::kTwoFilesForOneName,
       .screen = {.top = 6,
                  .bottom = 18,
                  .lines = {{8, 20, "Two files in the folder stand for that list,"},
                            {9, 21, "their names differ only in letter case."},
                            {11, 22, "Rename or remove one of them first."},
                            {14, 28, "Press <Esc> to continue."}}}},
      {.number = error::kFileAlreadyExists,
       .screen = {.top = 6,
                  .bottom = 18,
                  .lines = {{8, 27, "That file already exists."},
                            {11, 21, "Press <Esc> to choose a new file name."},
                            {14, 22, "Press <E> to erase the existing file"},
                            {15, 21, "and start a new one with the same name."}}},
       .offersErase = true},
      {.number = error::kDiskFull,
       .screen = {.top = 6,
                  .bottom = 18,
                  .lines = {{9, 31, "Your disk is full."},
                            {11, 17, "Either delete some files or use another disk."},
                            {15, 29, "Press <Esc> to continue"}}}},
      {.number = error::kPermissionDenied,
       .screen = {.top = 6,
                  .bottom = 18,
                  .lines = {{10, 27, "Your disk is write protected."},
                            {13, 29, "Press <Esc> to continue."}}}},
      {.number = error::kDiskNotReady,
       .screen = {.top = 6,
                  .bottom = 18,
                  .lines = {{9, 27, "The disk drive door is open"},
                            {10, 39, "or"},
                            {11, 23, "there is no disk in the disk drive."},
                            {14, 29, "Press <Esc> to continue."}}}},
  };
  return rows;
}

// The row of an error number the trap knows; none for any other number.
const TrapRow* trapRowFor(int number, bool numberPromptActive) {
  for (const TrapRow& row : trapRows()) {
    if (row.number != number) continue;
    if (row.atNumberPrompt && *row.atNumberPrompt != numberPromptActive) continue;
    return &row;
  }
  return nullptr;
}

}  // namespace

Place programErrorTrap(Session& session, int number) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  const TrapRow* row = trapRowFor(number, lists.numberPromptActive);
  if (row == nullptr) throw UnhandledError(number);
  // Whatever failed is abandoned: no file stays open past the message.
  console.CloseAll();
  // Drawn in whichever screen mode is active.
  drawBoxScreen(console, row->screen);
  const bool creatingList = row->offersErase && lists.renamePending;
  for (;;) {
    if (row->atNumberPrompt) lists.numberPromptActive = false;
    const KeyPress key = console.WaitKey();
    if (key.isCharacter(keys::kEsc)) {
      lists.renamePending = false;
      lists.numberPromptActive = false;
      return creatingList ? Place{newList} : Place{fileMenu};
    }
    if (creatingList && (key.isCharacter('E') || key.isCharacter('e'))) {
      lists.renamePending = false;
      return Place{openNewListForOutput};
    }
  }
}

}  // namespace quillow
