// The real program in a window of a private X server (see window_program.h).
#include "window_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "console/version.h"
#include "harness.h"

namespace quillow::testing {

using namespace std::chrono_literals;

// Brings up a private X server, optionally a keyboard layout and a window manager, then forks the
// program onto that display and waits for its titled window. WindowProgram keeps the process id
// from start until waitForExit or the destructor reaps the child. The program's output goes to a
// log file, which output() reads back and a failed start quotes. The free functions do the forking
// and the timed waiting, and work without a WindowProgram.
pid_t startQuillow(const std::filesystem::path& folder, const std::string& display,
                   const std::filesystem::path& log,
                   const std::vector<std::pair<std::string, std::string>>& environment,
                   const std::vector<std::string>& arguments) {
  // The array borrows the strings of `arguments`, which outlive the exec, and ends with the null
  // pointer that execv needs.
  std::vector<char*> argv{const_cast<char*>("quillow")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves through _exit, so it neither runs the parent's exit handlers nor flushes
    // its copied stdio buffers.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    // Applied last, so a caller's setting can override the display or bring back SDL_VIDEODRIVER.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (std::FILE* out = std::fopen(log.c_str(), "w")) {
      ::dup2(fileno(out), 1);
      ::dup2(fileno(out), 2);
    }
    ::execv(QUILLOW_BINARY, argv.data());
    ::_exit(127);
  }
  return pid;
}

int waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  // With a timeout of 0ms the loop body does not run and the child is killed at once, as the
  // destructor wants. A child ended by a signal within the time gives 128.
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(10ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// The process id and the object's address keep the logs of objects alive together apart.
WindowProgram::WindowProgram(std::filesystem::path folder, XSetup setup)
    : folder_(std::move(folder)),
      setup_(setup),
      log_(std::filesystem::temp_directory_path() /
           ("quillow-window-" + std::to_string(::getpid()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log")) {}

WindowProgram::~WindowProgram() {
  // A pid_ of -1 means nothing was started or the child is already reaped; kill would take a
  // negative number for more than one process.
  if (pid_ > 0) testing::waitForExit(pid_, 0ms);
  std::error_code ignored;
  std::filesystem::remove(log_, ignored);
}

bool WindowProgram::start(std::string& why,
                          const std::vector<std::pair<std::string, std::string>>& environment,
                          const std::vector<std::string>& arguments) {
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) {
    why = "Xvfb is not installed";
    return false;
  }
  if (!server_.start(xvfb, setup_.screenWidth, setup_.screenHeight, why)) return false;
  // The layout is set before any client reads the keyboard's map.
  if (*setup_.keyboardLayout != '\0') {
    const std::string command = "setxkbmap -display " + server_.displayName() + " " +
                                std::string(setup_.keyboardLayout) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      why = "setxkbmap could not set the layout " + std::string(setup_.keyboardLayout);
      return false;
    }
  }
  if (!client_.open(server_.displayName()) || !client_.hasXTest()) {
    why = "cannot connect to " + server_.displayName() + " with XTest";
    return false;
  }
  if (setup_.windowManager && !windowManager_.start(server_.displayName(), client_, why)) {
    return false;
  }
  pid_ = startQuillow(folder_, server_.displayName(), log_, environment, arguments);
  // If no window comes, pid_ stays set and the destructor ends the program.
  window_ = client_.waitForWindow(kProgramTitle, 30s);
  if (window_ == 0)
    why = "no window titled \"" + std::string(kProgramTitle) + "\" appeared; output: " + output();
  return window_ != 0;
}

int WindowProgram::waitForExit(std::chrono::milliseconds timeout) {
  const int status = testing::waitForExit(pid_, timeout);
  pid_ = -1;
  return status;
}

std::string WindowProgram::output() const { return readFile(log_); }

}  // namespace quillow::testing
