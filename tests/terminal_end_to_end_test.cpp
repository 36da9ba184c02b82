// The real program in a terminal: tmux runs it, keys go in with send-keys, the pane comes out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "harness.h"

namespace quillow::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Gives back what the command wrote to its standard output, or empty text when it could not be
// started. The command's exit status is not passed on, so callers judge by the text.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
// opens the word again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The environment of a user at a text terminal: no window system, a UTF-8 locale.
std::string programCommand(const TempFolder& folder) {
  return "cd " + quoted(folder.path().string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 " +
         quoted(QUILLOW_BINARY);
}

// One tmux server of its own with one window of the given size.
class TmuxSession {
 public:
  TmuxSession(const std::string& command, int columns, int rows) {
    std::random_device random;
    // A socket name of its own gives each session a separate tmux server, apart from those of
    // tests running alongside and from any the user has open.
    socket_ = "quillow-test-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    // The command passes through two shells, the one popen starts and the one tmux starts in the
    // pane. This extra quoting is used up by the first, so the second sees the command as written.
    tmux("new-session -d -s q -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         quoted(command));
  }
  // Ends the server with everything in its pane, including the long sleep that withExitMarker
  // leaves running.
  ~TmuxSession() { tmux("kill-server"); }

  std::string tmux(const std::string& arguments) const {
    // An empty configuration keeps the user's own tmux settings out of the test, and the error
    // output is joined in so that a failing tmux command shows in the text.
    return run("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1");
  }
  // The keys go through a shell unquoted, so several key names may be given at once, as in "fg
  // Enter", and literal text has to be quoted by the caller.
  void sendKeys(const std::string& keys) const { tmux("send-keys -t q " + keys); }
  std::string screen() const { return tmux("capture-pane -p -t q"); }
  // Waits until the pane shows the text; true when it did within the time.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the deadline, for text that appeared during the final pause.
    return screen().find(text) != std::string::npos;
  }
  // tmux reports 1 while a full-screen program has switched the pane to the alternate screen, and
  // 0 once the ordinary screen is back.
  bool alternateScreen() const { return tmux("display -p -t q '#{alternate_on}'").starts_with("1"); }
  // The process id of the program: the child of the pane's shell.
  pid_t programPid() const {
    // The pane's own process is the shell, which stays the program's parent because withExitMarker
    // gives it more commands to run afterwards. Linux lists the children in /proc; the first one
    // is taken, and the result is 0 when there is none.
    const std::string shell = tmux("display -p -t q '#{pane_pid}'");
    std::ifstream children("/proc/" + std::to_string(std::stoi(shell)) + "/task/" +
                           std::to_string(std::stoi(shell)) + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
  }

 private:
  std::string socket_;
};

// Processor time used by a process so far, in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field of this line is the program's name in brackets, which may itself hold spaces
  // or brackets. Splitting therefore starts after the last ")", two characters on, where field 3
  // begins.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    // Fields 14 and 15 are the ticks spent in user mode and in the kernel.
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user + system;
}

const std::string kExitMarker = "QUILLOW-EXIT=";

// The shell prints the program's exit status after the marker, so "QUILLOW-EXIT=0" on the screen
// means a normal end. The sleep keeps the pane open, as its screen could not be read once the
// shell had gone.
std::string withExitMarker(const std::string& command) {
  return command + "; echo " + kExitMarker + "$?; sleep 600";
}

TEST(TerminalEndToEnd, TitleScreenAndMainMenuShowAndEscQuitsAtOnce) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(programCommand(folder)), 100, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  const std::string title = tmux.screen();
  EXPECT_NE(title.find("Quillow 1.1"), std::string::npos);
  EXPECT_NE(title.find("╔════"), std::string::npos) << title;
  EXPECT_NE(title.find("╠════"), std::string::npos) << title;
  EXPECT_TRUE(tmux.alternateScreen());
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("<1> test yourself?"), std::string::npos);

  // Waiting at a menu costs no processor time to speak of (under 1 % of a core).
  const pid_t pid = tmux.programPid();
  ASSERT_GT(pid, 0);
  const long before = cpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // With the usual 100 ticks a second this allows 2 ticks, or 20 ms, over the two seconds.
  EXPECT_LE(cpuTicks(pid) - before, 2 * ::sysconf(_SC_CLK_TCK) / 100);

  // Esc is a key press at once, not the start of an escape sequence waited out.
  const auto sent = Clock::now();
  // The clock was started before this call, so the limit below also covers the time tmux takes to
  // deliver the key and the pauses of waitFor.
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(800));
  EXPECT_FALSE(tmux.alternateScreen());
}

TEST(TerminalEndToEnd, SmallTerminalGetsANoticeUntilItIsResized) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(programCommand(folder)), 70, 20);
  ASSERT_TRUE(tmux.waitFor("at least 80 x 25")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("70 x 20."), std::string::npos) << tmux.screen();
  tmux.tmux("resize-window -t q -x 90 -y 26");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  // One row short while the width is just enough, so the height alone has to bring the notice
  // back.
  tmux.tmux("resize-window -t q -x 80 -y 24");
  ASSERT_TRUE(tmux.waitFor("this one has 80 x 24")) << tmux.screen();
  // Exactly the smallest size, which must already be accepted.
  tmux.tmux("resize-window -t q -x 80 -y 25");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("Escape");
  EXPECT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
}

TEST(TerminalEndToEnd, HangUpAndTerminateEndTheRunAndGiveTheTerminalBack) {
  // Each signal gets a fresh folder and session, as the program has ended after the one before.
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    TempFolder folder;
    TmuxSession tmux(withExitMarker(programCommand(folder)), 100, 30);
    ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
    ::kill(tmux.programPid(), signal);
    // Waits for the marker without a number, because this test does not fix the exit status; the
    // message on the ordinary screen has to name the signal.
    ASSERT_TRUE(tmux.waitFor(kExitMarker)) << "signal " << signal << "\n" << tmux.screen();
    EXPECT_NE(tmux.screen().find("Quillow ended by signal " + std::to_string(signal) + "."), std::string::npos)
        << tmux.screen();
    EXPECT_FALSE(tmux.alternateScreen()) << "signal " << signal;
  }
}

TEST(TerminalEndToEnd, CtrlZSuspendsAndFgRedrawsTheScreen) {
  TempFolder folder;
  // Ctrl+Z needs a shell with job control, so here an interactive bash starts the program. Its
  // start-up files are skipped and the prompt is set, so the screen looks the same on every
  // machine.
  TmuxSession tmux("env PS1='$ ' bash --norc --noprofile -i", 100, 30);
  ASSERT_TRUE(tmux.waitFor("$")) << tmux.screen();
  // With -l tmux types the text letter by letter, so that no word of it is taken for the name of a
  // key.
  tmux.sendKeys("-l " + quoted(programCommand(folder)));
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("C-z");
  ASSERT_TRUE(tmux.waitFor("Stopped")) << tmux.screen();
  EXPECT_FALSE(tmux.alternateScreen());
  tmux.sendKeys("fg Enter");
  // The alternate screen was left on suspension, so this text can only be back if the program drew
  // it again.
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  EXPECT_TRUE(tmux.alternateScreen());
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor("$ ")) << tmux.screen();
  // The typed command itself shows "$?" after the marker, so only the shell's answer can match the
  // marker followed by 0.
  tmux.sendKeys("-l " + quoted("echo " + kExitMarker + "$?"));
  tmux.sendKeys("Enter");
  EXPECT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
}

TEST(TerminalEndToEnd, WithoutWindowAndTerminalOneLineAndStatusOne) {
  TempFolder folder;
  const std::string errors = (folder.path() / "errors.txt").string();
  // Neither a display nor a terminal is left: the window variables are removed, and input and
  // output are turned to /dev/null. The error output goes to a file to be read below.
  const int status = std::system(("cd " + quoted(folder.path().string()) +
                                  " && env -u DISPLAY -u WAYLAND_DISPLAY " + quoted(QUILLOW_BINARY) +
                                  " </dev/null >/dev/null 2>" + quoted(errors))
                                     .c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errors);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Starts at the last mention of the program's name, so lines that a library may have written
  // earlier do not count.
  const std::string last = all.substr(all.rfind("Quillow"));
  EXPECT_NE(last.find("not a terminal"), std::string::npos) << all;
  // The first line end is also the last character, so the message is a single, finished line.
  EXPECT_EQ(last.find('\n'), last.size() - 1) << all;
}

}  // namespace
}  // namespace quillow::testing
