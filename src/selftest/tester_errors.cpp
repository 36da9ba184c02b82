// The tester's own error screens: file not found (or not a plain file), two files for one list
// and disk not ready.
#include <algorithm>
#include <vector>

#include "console/errors.h"
#include "kit/error_trap.h"
#include "kit/framed_box.h"
#include "kit/session.h"
#include "selftest/tester_places.h"

namespace quillow {

namespace {

// One error screen of the tester, in the box that all of them share; each leads back to the
// test menu on Esc.
struct TesterTrapRow {
  int number = 0;
  std::vector<BoxLine> lines = {};
};

const std::vector<TesterTrapRow>& testerTrapRows() {
  static const std::vector<BoxLine> missingFile = {
      {10, 21, "You are trying to load a file that is"},
      {11, 25, "not in the current directory."},
      {15, 26, "Press  <Esc>  to continue."}};
  static const std::vector<TesterTrapRow> rows = {
      {error::kFileNotFound, missingFile},
      // A list name that is not a plain file (a pipe, a folder) is no list: it is missing.
      {error::kNotPlainFile, missingFile},
      {error::kTwoFilesForOneName,
       {{10, 20, "Two files in the folder stand for that list,"},
        {11, 21, "their names differ only in letter case."},
        {15, 26, "Press  <Esc>  to continue."}}},
      {error::kDiskNotReady,
       {{9, 26, "The disk drive door is open"},
        {10, 39, "or"},
        {11, 25, "there is no disk in the drive."},
        {16, 26, "Press  <Esc>  to continue."}}},
  };
  return rows;
}

}  // namespace

Place testerErrorTrap(Session& session, int number) {
  const std::vector<TesterTrapRow>& rows = testerTrapRows();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [number](const TesterTrapRow& r) { return r.number == number; });
  if (row == rows.end()) throw UnhandledError(number);
  Console& console = session.console;
  console.CloseAll();
  if (console.screenMode() != ScreenMode::TextScreen) console.SetScreenMode(ScreenMode::TextScreen);
  drawBoxScreen(console, BoxScreen{.top = 6, .bottom = 18, .lines = row->lines});
  for (;;) {
    if (console.WaitKey().isCharacter(keys::kEsc)) return Place{testMenu};
  }
}

}  // namespace quillow
