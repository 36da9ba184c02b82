// Start-up: the state records, the place loop and every way the program ends.
#include "app/startup.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "app/blank_file.h"
#include "app/menus.h"
#include "app/program_state.h"
#include "console/errors.h"
#include "console/folder_lock.h"
#include "kit/error_trap.h"
#include "kit/session.h"
#include "wordlists/folder_recovery.h"

namespace quillow {

// The folder's lock for the whole run; a second program in the folder cannot start.
FolderLock lockForTheRun(HostFiles& host) {
  try {
    return FolderLock(host, HostLockKind::Exclusive, kProgramLockWait);
  } catch (const ErrorRaised& raised) {
    const std::string folder = host.folderName();
    if (raised.number() == error::kFolderInUse) {
      throw StartupFailure{"another Quillow is using the lists folder " + folder + "."};
    }
    throw StartupFailure{"the lists folder " + folder + " cannot be locked (error " +
                         std::to_string(raised.number()) + ")."};
  }
}

namespace {

// The record's lines for the standard error stream: a damaged record set aside, answers lost.
std::string recordLines(const ReviewRecord& record) {
  // A record the run could not use at all is said once, with the answers it lost.
  std::string lines = record.notice() == record.problem() ? "" : record.notice();
  if (record.notice() == record.problem() && record.lostAnswers() == 0) lines = record.notice();
  if (record.lostAnswers() > 0) {
    if (!lines.empty()) lines += "\n";
    lines += record.problem() + " " + std::to_string(record.lostAnswers()) +
             (record.lostAnswers() == 1 ? " answer was" : " answers were") + " not recorded.";
  }
  return lines;
}

// Tells each line of `lines` that was not told yet.
void tellNew(const std::function<void(const std::string&)>& tell, std::vector<std::string>& told,
             const std::string& lines) {
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    std::string line = lines.substr(start, end - start);
    start = end + 1;
    if (line.empty() || std::find(told.begin(), told.end(), line) != told.end()) continue;
    tell(line);
    told.push_back(std::move(line));
  }
}

}  // namespace

ExitStatus runQuillow(Console& console, const std::vector<std::string>& blankFileFolders,
                      std::string& message, const RunRequest& request) {
  // Declared before the state, so that the record closes (its log folded back into it) while
  // the folder is still locked, and the last store of the page's files sees it closed.
  std::optional<FolderLock> lock;
  auto state = std::make_unique<ProgramState>();
  state->letters.blankFileFolders = blankFileFolders;
  state->tester.review = request.review;
  Session session = sessionOf(console, *state);
  ExitStatus status = ExitStatus::Normal;
  message.clear();
  std::vector<std::string> notices;
  std::vector<std::string> told;
  if (request.tell) {
    // The record's lines when it changes: a set-aside or a refusal at once, and of the answers
    // not recorded the first (the count of them all comes at the end).
    state->record.watch([&state, &request, &told] {
      const ReviewRecord& record = state->record;
      tellNew(request.tell, told, record.lostAnswers() > 1 ? record.notice() : recordLines(record));
    });
  }
  try {
    FolderLock& runLock = request.heldLock != nullptr
                              ? *request.heldLock
                              : lock.emplace(lockForTheRun(console.files().host()));
    // The record is opened, and a damaged one set aside, only under the folder's lock, and only
    // when it is first needed (an answer, a review, an edited pair), not for the title screen.
    if (!request.recordFolder.empty()) {
      state->record.attachUnopened(request.recordFolder, request.clock);
    }
    console.SetScreenMode(ScreenMode::TextScreen);
    console.SetColours(colour::kWhite, colour::kCyan);
    notices = recoverListsFolder(console);
    if (request.tell) {
      for (const std::string& notice : notices) tellNew(request.tell, told, notice);
    }
    // Settled: from here on every write is one a reader may see at any moment.
    runLock.letReadersIn();
    runPlaces(Place{titleScreen}, session);
  } catch (const ProgramExit& exit) {
    if (exit.reason() == ExitReason::Signal) {
      status = exitStatusForSignal(exit.signalNumber());
      message = "Quillow ended by signal " + std::to_string(exit.signalNumber()) + ".";
    }
  } catch (const UnhandledError& unhandled) {
    status = ExitStatus::UnhandledError;
    message = "Quillow ended on error " + std::to_string(unhandled.number()) + ".";
  } catch (const StartupFailure& failure) {
    status = ExitStatus::CannotStart;
    message = "Quillow cannot start: " + failure.message;
  } catch (const ErrorRaised& raised) {
    status = ExitStatus::UnhandledError;
    message = "Quillow ended on error " + std::to_string(raised.number()) + ".";
  } catch (const std::exception& failure) {
    // A fault of the program itself (out of memory, say) ends it like an unknown error: the
    // files are still closed and the display given back.
    status = ExitStatus::UnhandledError;
    message = std::string("Quillow ended on an internal error: ") + failure.what();
  }
  console.CloseAll();
  console.PresentIfChanged();
  console.display().restore();
  // A run that never needed the record still says what is wrong with it (or sets a damaged
  // one aside), now that the screens are done and while the folder is still locked: opened
  // here, it costs the start nothing.
  if (state->record.configured() && !state->record.isOpen() && state->record.problem().empty()) {
    state->record.openIfThere();
  }
  std::string lines;
  for (const std::string& notice : notices) lines += (lines.empty() ? "" : "\n") + notice;
  const std::string record = recordLines(state->record);
  if (!record.empty()) lines += (lines.empty() ? "" : "\n") + record;
  if (!lines.empty()) message = message.empty() ? lines : lines + "\n" + message;
  state->record.watch(nullptr);
  if (request.tell) {
    tellNew(request.tell, told, message);
    message.clear();
  }
  return status;
}

}  // namespace quillow
