// The program-wide error trap: its message screens and the places it resumes at.
#include "app/program_error_trap.h"

#include <vector>

#include "app/menus.h"
#include "console/errors.h"
#include "kit/error_trap.h"
#include "kit/framed_box.h"
#include "kit/screen_text.h"
#include "kit/session.h"
#include "wordlists/new_list.h"
#include "wordlists/vocabulary_file.h"
#include "wordlists/word_list_state.h"

namespace quillow {

namespace {

struct MessageLine {
  int row = 0;
  int column = 0;
  const char* text = "";
};

struct MessageScreen {
  int top = 0, bottom = 0, left = 12, right = 68;
  std::vector<MessageLine> lines;
  bool hidesCursor = true;
};

// The message screen of each error the trap knows; nothing for any other number.
std::optional<MessageScreen> messageFor(int number, bool numberPromptActive) {
  switch (number) {
    case error::kDeviceFault:
    case error::kDeviceIoError:
    case error::kDeviceUnavailable:
      return MessageScreen{4,
                           16,
                           12,
                           68,
                           {{7, 16, "Make sure that your printer is properly connected,"},
                            {8, 22, "turned on, on line, and fed with paper."},
                            {10, 20, "Whatever is wrong is a hardware problem."},
                            {13, 25, "Press <Esc> to continue."}}};
    case error::kFileNotFound:
      if (numberPromptActive) {
        return MessageScreen{6,
                             15,
                             12,
                             68,
                             {{8, 21, "There are no Russian vocabulary files"},
                              {9, 27, "in the current directory."},
                              {12, 28, "Press <Esc> to continue."}}};
      }
      return MessageScreen{
          6,
          15,
          12,
          68,
          {{9, 24, "There is no file with that number."}, {12, 28, "Press <Esc> to continue."}},
          false};
    case error::kNotPlainFile:
      // Quillow's own screen: a list name that is not a plain file is refused
      // before it is opened, and the file menu follows as after the other file errors.
      return MessageScreen{6,
                           15,
                           12,
                           68,
                           {{8, 18, "That name belongs to a folder, a link, a pipe"},
                            {9, 24, "or a device, not to a plain file."},
                            {12, 28, "Press <Esc> to continue."}}};
    case error::kTwoFilesForOneName:
      // Quillow's own screen: two files whose names differ only in letter case stand for one
      // list, and neither is taken for it.
      return MessageScreen{6,
                           18,
                           12,
                           68,
                           {{8, 20, "Two files in the folder stand for that list,"},
                            {9, 21, "their names differ only in letter case."},
                            {11, 22, "Rename or remove one of them first."},
                            {14, 28, "Press <Esc> to continue."}}};
    case error::kFileAlreadyExists:
      return MessageScreen{6,
                           18,
                           12,
                           68,
                           {{8, 27, "That file already exists."},
                            {11, 21, "Press <Esc> to choose a new file name."},
                            {14, 22, "Press <E> to erase the existing file"},
                            {15, 21, "and start a new one with the same name."}}};
    case error::kDiskFull:
      return MessageScreen{6,
                           18,
                           12,
                           68,
                           {{9, 31, "Your disk is full."},
                            {11, 17, "Either delete some files or use another disk."},
                            {15, 29, "Press <Esc> to continue"}}};
    case error::kPermissionDenied:
      return MessageScreen{
          6,
          18,
          12,
          68,
          {{10, 27, "Your disk is write protected."}, {13, 29, "Press <Esc> to continue."}}};
    case error::kDiskNotReady:
      return MessageScreen{6,
                           18,
                           12,
                           68,
                           {{9, 27, "The disk drive door is open"},
                            {10, 39, "or"},
                            {11, 23, "there is no disk in the disk drive."},
                            {14, 29, "Press <Esc> to continue."}}};
    default:
      return std::nullopt;
  }
}

// Drawn in whichever screen mode is active.
void drawMessage(Console& console, const MessageScreen& screen) {
  console.SetColours(colour::kWhite, colour::kCyan);
  console.ClearScreen();
  drawFramedBox(console, screen.top, screen.bottom, screen.left, screen.right);
  console.SetColours(colour::kWhite, colour::kBlue);
  bool first = true;
  for (const MessageLine& line : screen.lines) {
    if (first && screen.hidesCursor) {
      console.MoveCursor(line.row, line.column, false);
    } else {
      console.MoveCursor(line.row, line.column);
    }
    console.PrintText(line.text);
    first = false;
  }
}

}  // namespace

Place programErrorTrap(Session& session, int number) {
  Console& console = session.console;
  WordListState& lists = session.wordLists;
  const std::optional<MessageScreen> screen = messageFor(number, lists.numberPromptActive);
  if (!screen) throw UnhandledError(number);
  // Whatever failed is abandoned: no file stays open past the message.
  console.CloseAll();
  drawMessage(console, *screen);
  const bool creatingList = number == error::kFileAlreadyExists && lists.renamePending;
  for (;;) {
    if (number == error::kFileNotFound) lists.numberPromptActive = false;
    const KeyPress key = console.waitKey();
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
