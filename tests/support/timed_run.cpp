// The timed run: the program in a forked child, its last screen sent back through a pipe.
#include "timed_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "console_fixture.h"
#include "harness.h"
#include "tester_harness.h"

namespace quillow::testing {

namespace {

// Each field goes out as its length, a colon and its bytes, so "hello" becomes "5:hello" and an
// empty text "0:". As the reader counts bytes, a message or screen row may itself hold colons or
// line ends.
void putString(std::string& out, const std::string& text) {
  out += std::to_string(text.size()) + ":" + text;
}

// The counterpart of putString. Reading "2:ab1:c" from 0 finds the colon at 1, takes "ab" and
// moves `at` to 4, where the next field starts. A field cut short gives false and leaves `at` and
// `text` as they were.
bool takeString(const std::string& in, std::size_t& at, std::string& text) {
  const std::size_t colon = in.find(':', at);
  if (colon == std::string::npos) return false;
  const std::size_t length = std::stoul(in.substr(at, colon - at));
  if (colon + 1 + length > in.size()) return false;
  text = in.substr(colon + 1, length);
  at = colon + 1 + length;
  return true;
}

}  // namespace

void runProgramChild(const std::filesystem::path& folder, const std::string& keys, int out,
                     const HostWrapper& wrap) {
  PosixHostFiles posix(folder.string());
  // Declared before the console, which works on these files by reference, so that they outlive it.
  const std::unique_ptr<HostFiles> wrapped = wrap ? wrap(posix) : nullptr;
  HeadlessConsole headless(wrapped ? *wrapped : static_cast<HostFiles&>(posix));
  headless.display.addKeys(keys);
  std::string message;
  const ExitStatus status = runQuillow(headless.console, {dataFolder()}, message);
  std::string report;
  putString(report, std::to_string(static_cast<int>(status)));
  putString(report, message);
  for (int row = 1; row <= 25; ++row)
    putString(report, cellsAt(headless.console.view(), row, 1, 80));
  // A pipe may take only part of the bytes at once, so the rest is offered again. After an error
  // the report stays cut short, which timedRunOf turns into an unfinished run.
  for (std::size_t done = 0; done < report.size();) {
    const ssize_t n = ::write(out, report.data() + done, report.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::_exit(0);
}

// Rows and columns count from 1. A row that was not reported reads as empty text, but the column
// is not checked: substr throws when it lies beyond the row.
std::string TimedRun::at(int row, int column, int length) const {
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  return rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1),
                                                        static_cast<std::size_t>(length));
}

bool readChildReport(pid_t child, int from, int seconds, std::string& report) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool ended = false;
  while (!ended) {
    // The remaining time is worked out anew on each round, so a child that keeps sending small
    // pieces cannot stretch the limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{from, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    // End of file comes only once every write end of the pipe is closed, which is why
    // runWithTimeLimit closes the parent's copy before reading.
    if (got <= 0) {
      ended = true;
    } else {
      report.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(from);
  // The kill has to come before waitpid, which would otherwise wait on a blocked child without
  // limit.
  if (!ended) ::kill(child, SIGKILL);
  int childStatus = 0;
  ::waitpid(child, &childStatus, 0);
  return ended;
}

TimedRun timedRunOf(const std::string& report) {
  TimedRun run;
  std::size_t at = 0;
  std::string status;
  if (!takeString(report, at, status) || !takeString(report, at, run.message)) return run;
  run.status = static_cast<ExitStatus>(std::stoi(status));
  for (int row = 1; row <= 25; ++row) {
    std::string text;
    if (!takeString(report, at, text)) return run;
    run.rows.push_back(text);
  }
  // Set only after the status, the message and all 25 rows were read; any earlier return leaves it
  // false with the fields read so far.
  run.finished = true;
  return run;
}

TimedRun runWithTimeLimit(const std::filesystem::path& folder, const std::string& keys,
                          int seconds) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // Does not return, so the child never runs the parent's half below or the rest of the test
    // suite.
    runProgramChild(folder, keys, channel[1], {});
  }
  ::close(channel[1]);
  std::string report;
  if (!readChildReport(child, channel[0], seconds, report)) return {};
  return timedRunOf(report);
}

}  // namespace quillow::testing
