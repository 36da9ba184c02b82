// Quillow's entry point: reads the command line, then runs a word-list command or the program.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/host_files.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "frontends/lists_folder.h"
#include "frontends/sdl_display.h"
#include "frontends/startup_report.h"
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
    if (request.file) {
      request.shownFile = *request.file;
      request.file = quillow::fromCurrentFolder(*request.file);
    }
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

// The display the command line asks for; nullptr and the line that says why when none opens.
std::unique_ptr<quillow::Display> openDisplay(const quillow::CommandLine& line,
                                              std::string& failure) {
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
  std::string failure;
  std::unique_ptr<quillow::Display> display = openDisplay(line, failure);
  if (!display) {
    quillow::reportStartupFailure(failure, std::cerr);
    return static_cast<int>(quillow::ExitStatus::CannotStart);
  }
  quillow::PosixHostFiles files(folder);
  quillow::SystemClock clock;
  quillow::Console console(*display, files, clock);
  const std::vector<std::string> folders = {QUILLOW_DATA_DIR, executableFolder()};
  std::string message;
  const quillow::ExitStatus status = quillow::runQuillow(console, folders, message);
  if (status == quillow::ExitStatus::CannotStart) {
    quillow::reportStartupFailure(message, std::cerr);
  } else if (!message.empty()) {
    std::cerr << message << "\n";
  }
  // 0 quit, 1 cannot start, 2 an unknown error, 128 + n ended by signal n (see ExitStatus).
  return static_cast<int>(status);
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
  if (line.kind != quillow::CommandKind::Run) return runListCommand(line, folder);
  return runProgram(line, folder);
}
