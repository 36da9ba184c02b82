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
#include "exchange/record_commands.h"
#include "frontends/headless_display.h"
#include "frontends/lists_folder.h"
#include "progress/progress_command.h"
#include "record/record_time.h"
#include "record/review_record.h"

namespace quillow {

RecordClock recordClock() {
  const char* start = std::getenv("QUILLOW_NOW");
  if (start != nullptr) {
    if (const auto seconds = parseIsoUtc(start)) return RecordClock(*seconds);
  }
  return RecordClock();
}

namespace {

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
  const ListChoice choice = recordListChoice(request.numberText, std::cerr);
  if (choice.refused) return static_cast<int>(CommandStatus::Usage);
  HeadlessDisplay display;
  PosixHostFiles files(folder);
  SystemClock clock;
  Console console(display, files, clock);
  CommandStatus status = CommandStatus::Done;
  const std::optional<FolderLock> lock =
      lockedFolder(console, HostLockKind::Shared, std::cerr, status);
  if (!lock) return static_cast<int>(status);
  ReviewRecord record(folder, recordClock());
  if (line.kind == CommandKind::Due) {
    status = printDue(record, choice.list, request.all, record.now(), std::cout, std::cerr);
  } else if (line.kind == CommandKind::History) {
    status = printHistory(record, choice.list, std::cout, std::cerr);
  } else {
    ProgressRequest progress{choice.list,      request.plotFile, request.plotFile.value_or(""),
                             request.tsv,      ::isatty(1) == 1, request.replace,
                             terminalColumns()};
    if (progress.plotFile) progress.plotFile = fromCurrentFolder(*progress.plotFile);
    status = runProgress(console, record, progress, std::cout, std::cerr);
  }
  console.CloseAll();
  return static_cast<int>(status);
}

std::optional<RunRequest> programRunRequest(const CommandLine& line, const std::string& folder,
                                            int& status) {
  RunRequest request{folder, recordClock(), {}};
  if (line.kind != CommandKind::Review) return request;
  HeadlessDisplay headless;
  PosixHostFiles listFiles(folder);
  SystemClock listClock;
  Console lists(headless, listFiles, listClock);
  CommandStatus lockStatus = CommandStatus::Done;
  std::optional<ReviewSet> review;
  {
    const std::optional<FolderLock> lock =
        lockedFolder(lists, HostLockKind::Shared, std::cerr, lockStatus);
    if (!lock) {
      status = static_cast<int>(lockStatus);
      return std::nullopt;
    }
    ReviewRecord record(folder, request.clock);
    review = prepareReview(lists, record, record.now(), std::cout);
    lists.CloseAll();
    if (!review) {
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
