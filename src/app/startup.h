// The program's entry: runs Quillow on a console until the user quits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/folder_lock.h"
#include "record/record_clock.h"
#include "selftest/tester_state.h"

namespace quillow {

// How the program ended, as the exit status of the process: 0 the user quit (a menu, or the
// window closed), 1 it could not start, 2 an error that no trap knows ended it, and for a
// terminating signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT) 128 + the signal's number, as a shell
// reports a process killed by it.
enum class ExitStatus : int { Normal = 0, CannotStart = 1, UnhandledError = 2, SignalBase = 128 };

constexpr ExitStatus exitStatusForSignal(int signalNumber) {
  return static_cast<ExitStatus>(static_cast<int>(ExitStatus::SignalBase) + signalNumber);
}

// What a run keeps beside the screens: the folder of the review record (none: no record),
// its clock, the due cards of a review started from the command line (none: the main menu),
// the folder's lock when the caller already holds it, and where the lines for the standard
// error stream go as soon as each is known.
struct RunRequest {
  std::string recordFolder;
  RecordClock clock;
  ReviewSet review;
  bool moreDue = false;            // the review leaves out pairs that are due
  FolderLock* heldLock = nullptr;  // taken by the caller before its display opened
  // None: every line is in the run's `message` at the end, for a program whose screen holds
  // the terminal until then. Set (the page, whose messages are beside its screen): each line is
  // told once, when it is known (a list recovered at the start, the record set aside at its
  // first use, the first answer not recorded), the ending's last, and `message` stays empty.
  std::function<void(const std::string& line)> tell = nullptr;
};

// The folder's exclusive lock for a whole run, waited for as long as a start waits; throws
// StartupFailure with the words of the refusal when another program keeps the folder.
FolderLock lockForTheRun(HostFiles& host);

// Runs the program from the title screen. `blankFileFolders` are the folders after the working
// one where the blank picture file is looked for. Every way out closes the files and restores
// the display; a message for the standard error stream, if any, is put in `message`.
ExitStatus runQuillow(Console& console, const std::vector<std::string>& blankFileFolders,
                      std::string& message, const RunRequest& request = RunRequest{});

}  // namespace quillow
