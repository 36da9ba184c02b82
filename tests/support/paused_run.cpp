// The paused child: its pausing host files, and the pipes it is held and let go by.
#include "paused_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "console/file_services.h"

namespace quillow::testing {

// A forked child runs the program or a command over host files that stop at one chosen operation,
// and the parent steers it through three pipes. The child writes a byte to the first on getting
// there and blocks on the second; waitUntilPaused reads that byte, goOn answers it and takes the
// report from the third. A PausedRun owns the child and its pipe ends, and kills a child it still
// holds when destroyed. A test starts a run, waits for the pause, may send a signal, then calls
// goOn or kill.
void PausingFiles::pauseAt(FileOperation kind, const std::string& name) {
  // A full path (as the import names its lists) stands for the name at its end.
  const std::string plain = name.substr(name.rfind('/') + 1);
  // The flag is set before blocking and stays set, so a second operation that matches passes
  // through.
  if (paused_ || kind != kind_ || !equalIgnoringCase(plain, name_)) return;
  paused_ = true;
  const char byte = 1;
  if (::write(reached_, &byte, 1) != 1) return;
  char got = 0;
  // A signal handler that interrupts the read must not end the pause, so EINTR reads again. A
  // closed write end gives 0 and ends the wait just as a byte does.
  while (::read(goOn_, &got, 1) < 0 && errno == EINTR) {
  }
}

int PausingFiles::open(const std::string& name, HostOpenMode mode, int& handle) {
  pauseAt(FileOperation::Open, name);
  const int result = ForwardingFiles::open(name, mode, handle);
  // write gets only a handle, so the name is kept from here; a handle number used again takes its
  // newer name.
  if (result == 0) handleNames_[handle] = name;
  return result;
}

int PausingFiles::write(int handle, std::string_view bytes) {
  const auto named = handleNames_.find(handle);
  if (named != handleNames_.end()) pauseAt(FileOperation::Write, named->second);
  return ForwardingFiles::write(handle, bytes);
}

int PausingFiles::renameNoReplace(const std::string& from, const std::string& to) {
  // A rename is matched by its target, and the pause comes before the target is touched.
  pauseAt(FileOperation::RenameNoReplace, to);
  return ForwardingFiles::renameNoReplace(from, to);
}

int PausingFiles::renameReplace(const std::string& from, const std::string& to) {
  pauseAt(FileOperation::RenameReplace, to);
  return ForwardingFiles::renameReplace(from, to);
}

int PausingFiles::remove(const std::string& name) {
  pauseAt(FileOperation::Remove, name);
  return ForwardingFiles::remove(name);
}

namespace {

// The child's side: the pipes, then `body` with the pausing files made over the real ones.
void startChild(pid_t& child, int& reached, int& goOn, int& report,
                const std::function<void(int out, const HostWrapper&)>& body, FileOperation kind,
                const std::string& name) {
  int reachedPipe[2], goOnPipe[2], reportPipe[2];
  if (::pipe(reachedPipe) != 0 || ::pipe(goOnPipe) != 0 || ::pipe(reportPipe) != 0) {
    child = -1;
    return;
  }
  child = ::fork();
  // Each side closes the ends it does not use. While a write end is open anywhere its reader sees
  // no end of file, so the parent could not tell that a child had ended without reaching the
  // operation.
  if (child == 0) {
    ::close(reachedPipe[0]);
    ::close(goOnPipe[1]);
    ::close(reportPipe[0]);
    const int reachedEnd = reachedPipe[1], goOnEnd = goOnPipe[0];
    body(reportPipe[1], [=](HostFiles& real) {
      return std::make_unique<PausingFiles>(real, kind, name, reachedEnd, goOnEnd);
    });
    ::_exit(0);
  }
  ::close(reachedPipe[1]);
  ::close(goOnPipe[0]);
  ::close(reportPipe[1]);
  reached = reachedPipe[0];
  goOn = goOnPipe[1];
  report = reportPipe[0];
}

}  // namespace

PausedRun PausedRun::program(const std::filesystem::path& folder, const std::string& keys,
                             FileOperation kind, const std::string& name) {
  PausedRun run;
  run.isProgram_ = true;
  startChild(
      run.child_, run.reached_, run.goOn_, run.report_,
      [&](int out, const HostWrapper& wrap) { runProgramChild(folder, keys, out, wrap); }, kind,
      name);
  return run;
}

PausedRun PausedRun::command(const std::filesystem::path& folder,
                             const std::function<int(HostFiles&, std::ostream&)>& body,
                             FileOperation kind, const std::string& name) {
  PausedRun run;
  run.isProgram_ = false;
  startChild(
      run.child_, run.reached_, run.goOn_, run.report_,
      [&](int out, const HostWrapper& wrap) {
        PosixHostFiles posix(folder.string());
        const std::unique_ptr<HostFiles> files = wrap(posix);
        std::ostringstream report;
        const int status = body(*files, report);
        // The status goes on a line of its own, which goOn splits off: status 0 with "done" is
        // sent as "0", a newline, "done".
        const std::string text = std::to_string(status) + "\n" + report.str();
        // A pipe may take only part of the text at once, so the rest is written from where the
        // last write stopped.
        for (std::size_t done = 0; done < text.size();) {
          const ssize_t n = ::write(out, text.data() + done, text.size() - done);
          if (n <= 0) break;
          done += static_cast<std::size_t>(n);
        }
      },
      kind, name);
  return run;
}

PausedRun::PausedRun(PausedRun&& other) noexcept
    : isProgram_(other.isProgram_),
      child_(other.child_),
      reached_(other.reached_),
      goOn_(other.goOn_),
      report_(other.report_) {
  // The emptied source neither kills the child nor closes the pipes when it is destroyed.
  other.child_ = -1;
  other.reached_ = other.goOn_ = other.report_ = -1;
}

PausedRun::~PausedRun() {
  // The child is killed before the pipes close: closing goOn_ first would end its blocked read and
  // let the held operation run.
  if (child_ > 0) {
    kill();
  }
  for (const int fd : {reached_, goOn_, report_}) {
    if (fd >= 0) ::close(fd);
  }
}

bool PausedRun::waitUntilPaused(int seconds) {
  pollfd waiting{reached_, POLLIN, 0};
  // A child that ended closes its end, which also wakes poll; the read then gives 0 bytes and the
  // result is false.
  if (::poll(&waiting, 1, seconds * 1000) <= 0) return false;
  char byte = 0;
  return ::read(reached_, &byte, 1) == 1;
}

ChildEnd PausedRun::goOn(int seconds) {
  ChildEnd end;
  const char byte = 1;
  if (::write(goOn_, &byte, 1) != 1) return end;
  std::string report;
  end.ended = readChildReport(child_, report_, seconds, report);
  report_ = -1;  // closed by readChildReport
  // The number no longer belongs to this run, so kill() and the destructor must leave it alone.
  child_ = -1;
  if (!end.ended) return end;
  if (isProgram_) {
    end.run = timedRunOf(report);
  } else {
    const std::size_t line = report.find('\n');
    if (line == std::string::npos) return end;
    end.commandStatus = std::stoi(report.substr(0, line));
    end.commandReport = report.substr(line + 1);
  }
  return end;
}

namespace {

// Whether the process has a signal pending for the whole process, as /proc tells.
bool signalPending(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The mask is in hexadecimal after the 7 characters of the label: a pending SIGTERM (15) sets
    // bit 14, shown as 4000, and a digit other than 0 means something is pending.
    if (line.rfind("ShdPnd:", 0) == 0)
      return line.find_first_not_of("0\t ", 7) != std::string::npos;
  }
  return false;
}

}  // namespace

bool PausedRun::signal(int signal, int seconds) {
  if (child_ <= 0 || ::kill(child_, signal) != 0) return false;
  // The child's watcher takes it at once; the test looks until it has (the kernel's state, not
  // a guess at a time).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The whole mask is watched, so a different pending signal prolongs the wait too.
  while (signalPending(child_)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void PausedRun::kill() {
  // The guard matters: kill with -1 would signal every process the user may reach.
  if (child_ <= 0) return;
  ::kill(child_, SIGKILL);
  int status = 0;
  ::waitpid(child_, &status, 0);
  child_ = -1;
}

}  // namespace quillow::testing
