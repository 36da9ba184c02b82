// The word-list commands of the command line: files only, no display, stopped by a signal.
#include "frontends/list_command_run.h"

#include <atomic>
#include <iostream>

#include "console/clock.h"
#include "console/console.h"
#include "console/stoppable_files.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "frontends/lists_folder.h"
#include "frontends/signal_watcher.h"

namespace quillow {

int runListCommand(const CommandLine& line, HostFiles& host) {
  std::atomic<int> signalTaken{0};
  const SignalWatcher watcher([&signalTaken](int signal) {
    int none = 0;
    signalTaken.compare_exchange_strong(none, signal);
  });
  HeadlessDisplay display;
  StoppableFiles files(host, signalTaken);
  SystemClock clock;
  Console console(display, files, clock);
  CommandStatus status = CommandStatus::Done;
  if (line.kind == CommandKind::Lists) {
    status = listLists(console, std::cout, std::cerr);
  } else if (line.kind == CommandKind::Export) {
    ExportRequest request = line.exportRequest;
    if (request.file) {
      request.shownFile = *request.file;
      request.file = fromCurrentFolder(*request.file);
    }
    status = exportList(console, request, std::cout, std::cerr);
  } else {
    ImportRequest request = line.importRequest;
    request.shownName = request.file;
    request.file = fromCurrentFolder(request.file);
    status = importDeck(console, request, std::cerr);
  }
  console.CloseAll();
  status = finishedOutput(std::cout, std::cerr, status);
  // An import that reports its lists written wrote them all: a stop that fell on a failure it
  // passes over stopped nothing. A listing that a stop cut short ends as stopped.
  const bool listingCut = line.kind == CommandKind::Lists && files.stoppedWork();
  if (status == CommandStatus::Stopped || listingCut) return 128 + files.signalTaken();
  return static_cast<int>(status);
}

}  // namespace quillow
