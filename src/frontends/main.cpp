// Quillow's entry point: reads the command line, then runs a word-list command or the program.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/blank_file.h"
#include "app/command_line.h"
#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "exchange/list_commands.h"
#include "frontends/list_command_run.h"
#include "frontends/lists_folder.h"
#include "frontends/program_folder.h"
#include "frontends/record_command_run.h"
#include "frontends/sdl_display.h"
#include "frontends/sdl_sound.h"
#include "frontends/startup_report.h"
#include "frontends/terminal_display.h"
#include "record/record_time.h"
#include "speech/russian_speaker.h"

namespace {

// A standard stream that was closed is taken by /dev/null opened for reading only, before any
// file is opened: otherwise the first file opened (a list, the folder's lock) would take its
// number and receive what is written to the stream. Writes to it then fail, and are reported.
void takeClosedStandardStreams() {
  for (int stream = 0; stream <= 2; ++stream) {
    if (::fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
      const int taken = ::open("/dev/null", O_RDONLY);
      if (taken >= 0 && taken != stream) ::close(taken);
    }
  }
}

// The stack's first pages made real before a list command runs. Under a limit of the address
// space, memory taken by a large import could leave the stack no room to grow, and the lack of
// memory would end the command with SIGSEGV while the exception that reports it is unwound,
// instead of as the one line and status 74.
[[gnu::noinline]] void reserveStack() {
  constexpr std::size_t kReserved = 512 * 1024;
  volatile char pages[kReserved];
  for (std::size_t at = 0; at < kReserved; at += 4096) pages[at] = 0;
  (void)pages[kReserved - 1];
}

// The display the command line asks for; nullptr and the line that says why when none opens.
std::unique_ptr<quillow::Display> openDisplay(const quillow::CommandLine& line,
                                              std::string& failure, bool& terminal) {
  std::string noWindow;
  std::unique_ptr<quillow::Display> display;
  if (line.display != quillow::DisplayChoice::Terminal) {
    std::string why;
    std::string notice;
    display = quillow::openSdlDisplay(why, line.window, &notice);
    if (!notice.empty()) std::cerr << notice << "\n";
    if (display) return display;
    noWindow = "cannot open a window (" + (why.empty() ? std::string("no display") : why) + ")";
    if (line.display == quillow::DisplayChoice::Window) {
      failure = "Quillow " + noWindow + ".";
      return nullptr;
    }
  }
  std::string terminalWhy;
  display = quillow::openTerminalDisplay(terminalWhy);
  terminal = display != nullptr;
  if (display) return display;
  if (line.display == quillow::DisplayChoice::Terminal) {
    failure = "Quillow cannot use the terminal (" + terminalWhy + ").";
  } else {
    failure = "Quillow " + noWindow + " nor use the terminal (" + terminalWhy + ").";
  }
  return nullptr;
}

// The program in a lists folder: every line of a start that failed is told through
// reportStartupFailure, on standard error and, started from a desktop, in a message box.
int runProgram(const quillow::CommandLine& line, const std::string& folder) {
  int ended = 0;
  std::optional<quillow::RunRequest> request = quillow::programRunRequest(line, folder, ended);
  if (!request) return ended;
  quillow::PosixHostFiles files(folder);
  // The folder's lock before any window opens: a program refused on a busy folder says so
  // without showing an empty window while it waits.
  std::optional<quillow::FolderLock> lock;
  try {
    lock.emplace(quillow::lockForTheRun(files));
  } catch (const quillow::StartupFailure& failure) {
    quillow::reportStartupFailure("Quillow cannot start: " + failure.message, std::cerr);
    return static_cast<int>(quillow::ExitStatus::CannotStart);
  }
  request->heldLock = &*lock;
  std::string failure;
  bool terminal = false;
  std::unique_ptr<quillow::Display> display = openDisplay(line, failure, terminal);
  if (!display) {
    quillow::reportStartupFailure(failure, std::cerr);
    return static_cast<int>(quillow::ExitStatus::CannotStart);
  }
  quillow::SystemClock clock;
  quillow::Console console(*display, files, clock);
  // Declared after the display, so the sound device closes before the display ends SDL. A
  // line of the speech written into the terminal's screen would stay there among its cells:
  // it waits until the terminal is given back.
  quillow::SdlSound sound;
  std::ostringstream speechLater;
  const bool speechWaits = terminal && ::isatty(STDERR_FILENO) == 1;
  quillow::RussianSpeaker speaker(sound, speechWaits ? speechLater : std::cerr, line.speak);
  console.setSpeaker(&speaker);
  const std::vector<std::string> folders = {QUILLOW_DATA_DIR, quillow::programFolder()};
  std::string message;
  const quillow::ExitStatus status = quillow::runQuillow(console, folders, message, *request);
  lock.reset();  // the run is over: what follows reads the folder as a command does
  std::cerr << speechLater.str();
  if (status == quillow::ExitStatus::CannotStart) {
    quillow::reportStartupFailure(message, std::cerr);
  } else if (!message.empty()) {
    std::cerr << message << "\n";
  }
  if (status == quillow::ExitStatus::Normal)
    quillow::reportDueLeft(line, folder, *request, std::cout);
  // 0 quit, 1 cannot start, 2 an unknown error, 128 + n ended by signal n (see ExitStatus).
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  takeClosedStandardStreams();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const quillow::CommandLine line = quillow::parseCommandLine(
      arguments, quillow::versionText(QUILLOW_BUILD_VERSION, QUILLOW_GIT_DESCRIBE));
  switch (line.kind) {
    case quillow::CommandKind::Help:
    case quillow::CommandKind::Version:
      std::cout << line.text << (line.text.ends_with('\n') ? "" : "\n");
      return static_cast<int>(
          quillow::finishedOutput(std::cout, std::cerr, quillow::CommandStatus::Done));
    case quillow::CommandKind::UsageError:
      std::cerr << line.text << "\n" << quillow::kUsageHint << "\n";
      return static_cast<int>(quillow::CommandStatus::Usage);
    case quillow::CommandKind::Run:
    case quillow::CommandKind::Review:
    case quillow::CommandKind::Due:
    case quillow::CommandKind::History:
    case quillow::CommandKind::Progress:
    case quillow::CommandKind::Lists:
    case quillow::CommandKind::Export:
    case quillow::CommandKind::Import:
    case quillow::CommandKind::Say:
      break;
  }
  if (const char* now = std::getenv("QUILLOW_NOW"); now != nullptr && !quillow::parseIsoUtc(now)) {
    std::cerr << "quillow: QUILLOW_NOW=\"" << now
              << "\" is no time (a UTC time like 2027-01-05T10:20:00Z, or seconds since 1970, "
                 "from year 0 to 9999).\n";
    return static_cast<int>(quillow::CommandStatus::Usage);
  }
  std::string why;
  const std::string folder = quillow::usableListsFolder(line, why, std::cerr);
  if (folder.empty()) {
    const std::string failure = "Quillow cannot use the lists folder: " + why + ".";
    if (line.kind == quillow::CommandKind::Run) {
      quillow::reportStartupFailure(failure, std::cerr);
    } else {
      std::cerr << failure << "\n";
    }
    return static_cast<int>(quillow::ExitStatus::CannotStart);
  }
  // Each command kind has its runner here; a new kind is named by -Wswitch until it has one.
  switch (line.kind) {
    case quillow::CommandKind::Run:
    case quillow::CommandKind::Review:
      return runProgram(line, folder);
    case quillow::CommandKind::Due:
    case quillow::CommandKind::History:
    case quillow::CommandKind::Progress:
      return quillow::runRecordCommand(line, folder);
    case quillow::CommandKind::Lists:
    case quillow::CommandKind::Export:
    case quillow::CommandKind::Import:
    case quillow::CommandKind::Say: {
      reserveStack();  // the program and its window do without these pages
      quillow::PosixHostFiles host(folder);
      return quillow::runListCommand(line, host);
    }
    case quillow::CommandKind::Help:
    case quillow::CommandKind::Version:
    case quillow::CommandKind::UsageError:
      break;  // answered above, before the lists folder
  }
  return static_cast<int>(quillow::CommandStatus::Usage);
}
