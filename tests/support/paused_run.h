// A program or a command in a child process that stops just before one chosen file operation
// until the test lets it go on: a window of time made through the host files, for the tests of
// two programs at once in one folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "console/fault_injecting_files.h"
#include "console/forwarding_files.h"
#include "timed_run.h"

namespace quillow::testing {

// The first operation of `kind` on `name` (ignoring case, and any folder before it) writes one byte
// to `reached` and blocks until a byte comes on `goOn`; every other operation passes straight
// through.
class PausingFiles : public ForwardingFiles {
 public:
  PausingFiles(HostFiles& inner, FileOperation kind, std::string name, int reached, int goOn)
      : ForwardingFiles(inner),
        kind_(kind),
        name_(std::move(name)),
        reached_(reached),
        goOn_(goOn) {}
  int open(const std::string& name, HostOpenMode mode, int& handle) override;
  int write(int handle, std::string_view bytes) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int renameReplace(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;

 private:
  void pauseAt(FileOperation kind, const std::string& name);

  FileOperation kind_ = FileOperation::Open;
  std::string name_;
  int reached_ = -1;
  int goOn_ = -1;
  bool paused_ = false;
  std::map<int, std::string> handleNames_;
};

// What a child reported: for a run of the program, the run; for a command, its status and
// the lines it reported.
struct ChildEnd {
  bool ended = false;  // false: killed (at the time limit, or by kill())
  TimedRun run;
  int commandStatus = -1;
  std::string commandReport;
};

class PausedRun {
 public:
  // The program from start-up on `keys` in `folder`, stopping at the operation.
  static PausedRun program(const std::filesystem::path& folder, const std::string& keys,
                           FileOperation kind, const std::string& name);
  // A command over the host files of `folder` (its status and report are sent back), stopping
  // at the operation.
  static PausedRun command(const std::filesystem::path& folder,
                           const std::function<int(HostFiles&, std::ostream&)>& body,
                           FileOperation kind, const std::string& name);
  ~PausedRun();
  PausedRun(PausedRun&& other) noexcept;
  PausedRun(const PausedRun&) = delete;
  PausedRun& operator=(const PausedRun&) = delete;
  PausedRun& operator=(PausedRun&&) = delete;

  // Blocks until the child stands at the operation; false when it ended or `seconds` passed
  // first.
  bool waitUntilPaused(int seconds = 60);
  // Lets the child go on and waits at most `seconds` for its end.
  ChildEnd goOn(int seconds = 60);
  // Sends the child `signal` and returns once the child has taken it off its pending signals
  // (a thread of its that waits for signals has it), or false after `seconds`.
  bool signal(int signal, int seconds = 60);
  // Ends the child with SIGKILL where it stands.
  void kill();
  pid_t pid() const { return child_; }

 private:
  PausedRun() = default;
  bool isProgram_ = true;
  pid_t child_ = -1;
  int reached_ = -1;  // read end
  int goOn_ = -1;     // write end
  int report_ = -1;   // read end
};

}  // namespace quillow::testing
