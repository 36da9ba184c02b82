// The real program ended by signals: in a terminal (tmux) while a list is open for adding, and
// in a window (Xvfb). Each ends with status 128 + the signal, the list whole, the display back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/version.h"
#include "harness.h"
#include "terminal_tmux.h"
#include "x_session.h"

namespace quillow::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null").c_str()) == 0;
}

template <typename Condition>
bool within(std::chrono::milliseconds limit, Condition condition) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

std::string record(const std::string& english, const std::string& russian) {
  return english + "," + russian + ",";
}
const std::string kList = record("no",
                                 "\x95"
                                 "e\x98");
const std::string kAddedPair = record("yes",
                                      "\x86"
                                      "a");

TEST(SignalExit, InATerminalWhileAddingEachSignalClosesTheListWholeWithStatus128PlusIt) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    TempFolder folder;
    folder.write("RUSS1.DAT", kList);
    TmuxSession run(withExitMarker(terminalProgramCommand(folder)), 100, 30);
    ASSERT_TRUE(run.waitFor("Press <Enter> to begin.")) << run.screen();
    run.sendKeys("Enter");
    ASSERT_TRUE(run.waitFor("<2> do file management?")) << run.screen();
    // Add to list 1: one pair confirmed, the next one half typed when the signal comes.
    for (const char* key :
         {"2", "3", "1", "Enter", "y", "e", "s", "Enter", "F3", "a", "Enter", "Enter", "c"}) {
      run.sendKeys(key);
      std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(200ms);
    const pid_t pid = run.programPid();
    ASSERT_GT(pid, 0);
    ::kill(pid, signal);
    ASSERT_TRUE(run.waitFor(kExitMarker)) << run.screen();
    EXPECT_NE(run.screen().find(kExitMarker + std::to_string(128 + signal)), std::string::npos)
        << run.screen();
    EXPECT_NE(run.screen().find("Quillow ended by signal " + std::to_string(signal) + "."),
              std::string::npos);
    EXPECT_FALSE(run.alternateScreen());
    EXPECT_EQ(folder.read("RUSS1.DAT"), kList + kAddedPair);
  }
}

// A process started with fork and exec, killed (by its id) if it is still there at the end.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::string& folder,
        const std::string& display, const std::string& errors) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
      if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("SDL_VIDEODRIVER");
      const int quiet = ::open("/dev/null", O_RDWR);
      const int err =
          errors.empty() ? quiet : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(quiet, 0);
      ::dup2(quiet, 1);
      ::dup2(err, 2);
      std::vector<char*> argv;
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGTERM);
      if (!waitEnd(2s)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
      }
    }
  }
  pid_t pid() const { return pid_; }
  // The wait status once the process has ended within the time, else none.
  std::optional<int> waitEnd(std::chrono::milliseconds limit) {
    int status = 0;
    if (!within(limit, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }))
      return std::nullopt;
    ended_ = true;
    return status;
  }
  bool running() { return !ended_ && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

TEST(SignalExit, InAWindowEachSignalEndsTheRunWithStatus128PlusItAndAMessage) {
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty() || !installed("xwininfo")) GTEST_SKIP() << "Xvfb or xwininfo is not installed";
  // A server of its own, on a display it picks itself, that does not reset between programs.
  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1024, 768, why)) << why;
  const std::string display = server.displayName();
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    TempFolder folder;
    folder.write("RUSS1.DAT", kList);
    const std::string errors = (folder.path() / "errors.txt").string();
    Child program({QUILLOW_BINARY}, folder.path().string(), display, errors);
    // The window is shown once the title screen is drawn.
    ASSERT_TRUE(within(10s, [&] {
      return runCommand("xwininfo -display " + display + " -name '" + std::string(kProgramTitle) +
                        "' 2>/dev/null")
                 .find("IsViewable") != std::string::npos;
    })) << folder.read("errors.txt");
    ::kill(program.pid(), signal);
    const std::optional<int> status = program.waitEnd(5s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, not by the program";
    EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);
    EXPECT_NE(
        folder.read("errors.txt").find("Quillow ended by signal " + std::to_string(signal) + "."),
        std::string::npos)
        << folder.read("errors.txt");
    EXPECT_EQ(folder.read("RUSS1.DAT"), kList);
  }
}

}  // namespace
}  // namespace quillow::testing
