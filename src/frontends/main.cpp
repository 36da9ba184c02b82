// Quillow's entry point: reads the command line, then runs a word-list command or the program.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "progress/progress_command.h"
#include "app/review_start.h"
#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "exchange/list_commands.h"
#include "exchange/record_commands.h"
#include "record/record_clock.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "frontends/headless_display.h"
#include "frontends/lists_folder.h"
#include "frontends/sdl_display.h"
#include "frontends/terminal_display.h"

namespace {

std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string full(path, static_cast<std::size_t>(length));
  const auto slash = full.rfind('/');
  return slash == std::string::npos ? "." : full.substr(0, slash);
}

// The lists, export and import commands: files only, no display.
int runListCommand(const quillow::CommandLine& line, const std::string& folder) {
  quillow::HeadlessDisplay display;
  quillow::PosixHostFiles files(folder);
  quillow::SystemClock clock;
  quillow::Console console(display, files, clock);
  quillow::CommandStatus status = quillow::CommandStatus::Done;
  if (line.kind == quillow::CommandKind::Lists) {
    status = quillow::listLists(console, std::cout, std::cerr);
  } else if (line.kind == quillow::CommandKind::Export) {
    quillow::ExportRequest request = line.exportRequest;
    if (request.file) request.file = quillow::fromCurrentFolder(*request.file);
    status = quillow::exportList(console, request, std::cout, std::cerr);
  } else {
    quillow::ImportRequest request = line.importRequest;
    request.shownName = request.file;
    request.file = quillow::fromCurrentFolder(request.file);
    status = quillow::importDeck(console, request, std::cerr);
  }
  console.CloseAll();
  return static_cast<int>(status);
}

// The review record's clock: the host's, or from QUILLOW_NOW (ISO 8601 UTC) for repeatable runs.
quillow::RecordClock recordClock() {
  const char* start = std::getenv("QUILLOW_NOW");
  if (start != nullptr) {
    if (const auto seconds = quillow::parseIsoUtc(start)) return quillow::RecordClock(*seconds);
  }
  return quillow::RecordClock();
}

// The due, history and progress commands: the record, and the lists for progress.
int runRecordCommand(const quillow::CommandLine& line, const std::string& folder) {
  const quillow::RecordRequest& request = line.recordRequest;
  const quillow::ListChoice choice = quillow::recordListChoice(request.numberText, std::cerr);
  if (choice.refused) return static_cast<int>(quillow::CommandStatus::Usage);
  quillow::ReviewRecord record(folder, recordClock());
  quillow::CommandStatus status = quillow::CommandStatus::Done;
  if (line.kind == quillow::CommandKind::Due) {
    status = quillow::printDue(record, choice.list, request.all, record.now(), std::cout, std::cerr);
  } else if (line.kind == quillow::CommandKind::History) {
    status = quillow::printHistory(record, choice.list, std::cout, std::cerr);
  } else {
    quillow::HeadlessDisplay display;
    quillow::PosixHostFiles files(folder);
    quillow::SystemClock clock;
    quillow::Console console(display, files, clock);
    quillow::ProgressRequest progress{choice.list, request.plotFile,
                                      request.plotFile.value_or(""), request.tsv, ::isatty(1) == 1};
    if (progress.plotFile) progress.plotFile = quillow::fromCurrentFolder(*progress.plotFile);
    status = quillow::runProgress(console, record, progress, std::cout, std::cerr);
    console.CloseAll();
  }
  return static_cast<int>(status);
}

std::unique_ptr<quillow::Display> openDisplay(const quillow::CommandLine& line) {
  std::string noWindow;
  std::unique_ptr<quillow::Display> display;
  if (line.display != quillow::DisplayChoice::Terminal) {
    std::string why;
    display = quillow::openSdlDisplay(why, line.window);
    if (display) return display;
    noWindow = "cannot open a window (" + (why.empty() ? std::string("no display") : why) + ")";
    if (line.display == quillow::DisplayChoice::Window) {
      std::cerr << "Quillow " << noWindow << ".\n";
      return nullptr;
    }
  }
  std::string terminalWhy;
  display = quillow::openTerminalDisplay(terminalWhy);
  if (display) return display;
  if (line.display == quillow::DisplayChoice::Terminal) {
    std::cerr << "Quillow cannot use the terminal (" << terminalWhy << ").\n";
  } else {
    std::cerr << "Quillow " << noWindow << " nor use the terminal (" << terminalWhy << ").\n";
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const quillow::CommandLine line = quillow::parseCommandLine(
      arguments, quillow::versionText(QUILLOW_BUILD_VERSION, QUILLOW_GIT_DESCRIBE));
  switch (line.kind) {
    case quillow::CommandKind::Help:
    case quillow::CommandKind::Version:
      std::cout << line.text << (line.text.ends_with('\n') ? "" : "\n");
      return 0;
    case quillow::CommandKind::UsageError:
      std::cerr << line.text << "\n" << quillow::kUsageHint << "\n";
      return static_cast<int>(quillow::CommandStatus::Usage);
    default:
      break;
  }
  std::string why;
  const std::string folder = quillow::usableListsFolder(line, why);
  if (folder.empty()) {
    std::cerr << "Quillow cannot use the lists folder: " << why << ".\n";
    return static_cast<int>(quillow::ExitStatus::CannotStart);
  }
  if (line.kind == quillow::CommandKind::Due || line.kind == quillow::CommandKind::History ||
      line.kind == quillow::CommandKind::Progress) {
    return runRecordCommand(line, folder);
  }
  if (line.kind != quillow::CommandKind::Run && line.kind != quillow::CommandKind::Review)
    return runListCommand(line, folder);

  quillow::RunRequest request{folder, recordClock(), {}};
  if (line.kind == quillow::CommandKind::Review) {
    // The due cards are chosen before any display opens: with none, the line and the end.
    quillow::HeadlessDisplay headless;
    quillow::PosixHostFiles listFiles(folder);
    quillow::SystemClock listClock;
    quillow::Console lists(headless, listFiles, listClock);
    quillow::ReviewRecord record(folder, request.clock);
    const auto review = quillow::prepareReview(lists, record, record.now(), std::cout);
    lists.CloseAll();
    if (!review) {
      if (quillow::recordReadStatus(record, std::cerr) != quillow::CommandStatus::Done)
        return static_cast<int>(quillow::CommandStatus::FileError);
      return 0;
    }
    request.review = *review;
  }

  std::unique_ptr<quillow::Display> display = openDisplay(line);
  if (!display) return static_cast<int>(quillow::ExitStatus::CannotStart);
  quillow::PosixHostFiles files(folder);
  quillow::SystemClock clock;
  quillow::Console console(*display, files, clock);
  const std::vector<std::string> folders = {QUILLOW_DATA_DIR, executableFolder()};
  std::string message;
  const quillow::ExitStatus status = quillow::runQuillow(console, folders, message, request);
  if (!message.empty()) std::cerr << message << "\n";
  // 0 quit, 1 cannot start, 2 an unknown error, 128 + n ended by signal n (see ExitStatus).
  return static_cast<int>(status);
}
