// The word-list commands of the command line: files only, no display, stopped by a signal.
#include "frontends/list_command_run.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "console/clock.h"
#include "console/console.h"
#include "console/stoppable_files.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "frontends/lists_folder.h"
#include "frontends/sdl_sound.h"
#include "frontends/signal_watcher.h"
#include "reviews/scheduled_pairs.h"
#include "speech/say_command.h"

namespace quillow {

namespace {

// The standard input's bytes, up to one past `most`; false when it cannot be read. Read before
// the signals are watched: a signal then ends the program at once, before anything is written.
bool readStandardInput(std::uint64_t most, std::string& bytes, int& failure) {
  char block[65536];
  while (bytes.size() <= most) {
    const ssize_t got = ::read(0, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      return false;
    }
    bytes.append(block, static_cast<std::size_t>(got));
  }
  bytes.resize(most + 1);
  return true;
}

// A file the user named: kept as named, for the command's lines, and taken from the current
// folder, whatever folder the lists are in.
void takeFromCurrentFolder(std::string& file, std::string& shown) {
  shown = file;
  file = fromCurrentFolder(file);
}

}  // namespace

int runListCommand(const CommandLine& line, HostFiles& host) {
  ImportRequest import = line.importRequest;
  if (line.kind == CommandKind::Import && import.file == "-") {
    import.standardInput = true;
    import.shownName = "the standard input";
    int failure = 0;
    if (!readStandardInput(kMostImportBytes, import.inputBytes, failure)) {
      std::cerr << "quillow: cannot read the standard input: " << std::strerror(failure) << ".\n";
      return static_cast<int>(CommandStatus::FileError);
    }
  }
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
  switch (line.kind) {
    case CommandKind::Lists:
      status = listLists(console, std::cout, std::cerr);
      break;
    case CommandKind::Export: {
      ExportRequest request = line.exportRequest;
      if (request.file) takeFromCurrentFolder(*request.file, request.shownFile);
      status = exportList(console, request, std::cout, std::cerr);
      break;
    }
    case CommandKind::Say: {
      SayRequest request = line.sayRequest;
      if (request.wav) takeFromCurrentFolder(*request.wav, request.shownWav);
      SdlSound sound;
      status = sayList(console, request, sound, std::cout, std::cerr);
      break;
    }
    case CommandKind::Import:
      if (!import.standardInput) takeFromCurrentFolder(import.file, import.shownName);
      status = importDeck(console, import, std::cerr, scheduledPairsOf);
      break;
    case CommandKind::Run:
    case CommandKind::Review:
    case CommandKind::Due:
    case CommandKind::History:
    case CommandKind::Progress:
    case CommandKind::Help:
    case CommandKind::Version:
    case CommandKind::UsageError:
      // No list command: main runs these elsewhere.
      std::cerr << "quillow: no list command was given.\n";
      return static_cast<int>(CommandStatus::Usage);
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
