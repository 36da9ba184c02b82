// The review record's commands and a review's cards, each read under the folder's shared lock.
#include "frontends/record_command_run.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/review_start.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "exchange/command_folder.h"
#include "frontends/headless_display.h"
#include "frontends/lists_folder.h"
#include "progress/progress_command.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "reviews/record_commands.h"
#include "wordlists/folder_recovery.h"

namespace quillow {

// Prepares and runs work on the review record: the due, history and progress commands through to
// their exit status, and for a review the choice of its cards before the program runs. Both paths
// take their time from recordClock, which uses QUILLOW_NOW if it parses and the host's clock
// otherwise, and both read the record under a shared folder lock. The consoles made here have a
// headless display, so no window is needed.
RecordClock recordClock() {
  const char* start = std::getenv("QUILLOW_NOW");
  if (start != nullptr) {
    if (const auto seconds = parseIsoUtc(start)) return RecordClock(*seconds);
  }
  return RecordClock();
}

namespace {

// The lists folder as a command reads it: no screen, the folder's own files, the system's clock.
struct FolderConsole {
  explicit FolderConsole(const std::string& folder) : files(folder) {}
  HeadlessDisplay display;
  PosixHostFiles files;
  SystemClock clock;
  Console console{display, files, clock};
};

// The columns of the terminal on the standard output: as the terminal says, else as COLUMNS
// says (a shell sets it for its children), else 0.
int terminalColumns() {
  winsize size{};
  if (::ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  const char* columns = std::getenv("COLUMNS");
  const int given = columns != nullptr ? std::atoi(columns) : 0;
  return given > 0 ? given : 0;
}

}  // namespace

int runRecordCommand(const CommandLine& line, const std::string& folder) {
  const RecordRequest& request = line.recordRequest;
  const char* command = line.kind == CommandKind::Due       ? "due"
                        : line.kind == CommandKind::History ? "history"
                                                            : "progress";
  const ListChoice choice = recordListChoice(request.numberText, command, std::cerr);
  if (choice.refused) return static_cast<int>(CommandStatus::Usage);
  FolderConsole folderConsole(folder);
  Console& console = folderConsole.console;
  CommandStatus status = CommandStatus::Done;
  const std::optional<FolderLock> lock =
      lockedFolder(console, HostLockKind::Shared, std::cerr, status);
  if (!lock) return static_cast<int>(status);
  if (line.kind != CommandKind::History && refusedTwoFiles(console, choice.list, std::cerr))
    return static_cast<int>(CommandStatus::FileError);
  ReviewRecord record(folder, recordClock(), RecordUse::Read);
  switch (line.kind) {
    case CommandKind::Due: {
      ListPairs pairs(console);
      status =
          printDue(record, pairs, choice.list, request.all, record.now(), std::cout, std::cerr);
      break;
    }
    case CommandKind::History:
      status = printHistory(record, choice.list, std::cout, std::cerr);
      break;
    case CommandKind::Progress: {
      ProgressRequest progress{choice.list,      request.plotFile, request.plotFile.value_or(""),
                               request.tsv,      ::isatty(1) == 1, request.replace,
                               terminalColumns()};
      if (progress.plotFile) progress.plotFile = fromCurrentFolder(*progress.plotFile);
      status = runProgress(console, record, progress, std::cout, std::cerr);
      break;
    }
    case CommandKind::Run:
    case CommandKind::Review:
    case CommandKind::Lists:
    case CommandKind::Export:
    case CommandKind::Import:
    case CommandKind::Say:
    case CommandKind::Help:
    case CommandKind::Version:
    case CommandKind::UsageError:
      // No command of the record's: main runs these elsewhere.
      std::cerr << "quillow: no command of the review record was given.\n";
      return static_cast<int>(CommandStatus::Usage);
  }
  console.CloseAll();
  return static_cast<int>(finishedOutput(std::cout, std::cerr, status));
}

namespace {

// The lists a review is held to: FIRST to LAST, FIRST alone, or every list; nothing (and the
// line on standard error) when a number is refused or FIRST comes after LAST.
std::optional<ListRange> reviewRange(const RecordRequest& request) {
  ListRange range;
  const ListChoice first = recordListChoice(request.numberText, "review", std::cerr);
  if (first.refused) return std::nullopt;
  const ListChoice last = recordListChoice(request.lastText ? request.lastText : request.numberText,
                                           "review", std::cerr);
  if (last.refused) return std::nullopt;
  if (first.list) range.first = *first.list;
  if (last.list) range.last = *last.list;
  if (range.first > range.last) {
    std::cerr << "quillow: the first list (" << range.first << ") comes after the last ("
              << range.last << ").\n";
    return std::nullopt;
  }
  return range;
}

}  // namespace

void reportDueLeft(const CommandLine& line, const std::string& folder, const RunRequest& request,
                   std::ostream& out) {
  if (!request.moreDue) return;
  const std::optional<ListRange> range = reviewRange(line.recordRequest);
  FolderConsole listsFolder(folder);
  Console& lists = listsFolder.console;
  CommandStatus lockStatus = CommandStatus::Done;
  const std::optional<FolderLock> lock =
      lockedFolder(lists, HostLockKind::Shared, std::cerr, lockStatus);
  if (!lock || !range) return;
  ReviewRecord record(folder, request.clock, RecordUse::Read);
  ListPairs pairs(lists);
  const int left = duePairCount(record, pairs, record.now(), *range);
  lists.CloseAll();
  if (left > 0) {
    out << left << (left == 1 ? " pair is" : " pairs are") << " still due" << listsText(*range)
        << ": 'quillow review' asks the next ones.\n";
  }
}

std::optional<RunRequest> programRunRequest(const CommandLine& line, const std::string& folder,
                                            int& status) {
  RunRequest request{folder, recordClock(), {}};
  if (line.kind != CommandKind::Review) return request;
  const std::optional<ListRange> range = reviewRange(line.recordRequest);
  if (!range) {
    status = static_cast<int>(CommandStatus::Usage);
    return std::nullopt;
  }
  FolderConsole listsFolder(folder);
  Console& lists = listsFolder.console;
  CommandStatus lockStatus = CommandStatus::Done;
  std::optional<ReviewSet> review;
  {
    // The program's own start: what stopped writes left is settled first, as every start does.
    // A folder with nothing to settle is read under the shared lock, so that beside a running
    // program a review with nothing due says so at once (and one with cards due meets the
    // program's lock when it starts).
    const HostLockKind kind =
        recoveryPending(lists) ? HostLockKind::Exclusive : HostLockKind::Shared;
    const std::optional<FolderLock> lock = lockedFolder(lists, kind, std::cerr, lockStatus);
    if (!lock) {
      status = static_cast<int>(lockStatus);
      return std::nullopt;
    }
    if (refusedTwoFiles(lists, std::nullopt, std::cerr)) {
      status = static_cast<int>(CommandStatus::FileError);
      return std::nullopt;
    }
    ReviewRecord record(folder, request.clock, RecordUse::Read);
    review = record.readFailed()
                 ? std::nullopt
                 : prepareReview(lists, record, record.now(), std::cout, *range, request.moreDue);
    lists.CloseAll();
    if (!review || record.readFailed()) {
      status = recordReadStatus(record, std::cerr) != CommandStatus::Done
                   ? static_cast<int>(CommandStatus::FileError)
                   : 0;
      return std::nullopt;
    }
  }
  request.review = *review;
  return request;
}

}  // namespace quillow
