// Running the real program in a tmux pane of its own (see terminal_tmux.h).
#include "terminal_tmux.h"

#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include "process_stat.h"

namespace quillow::testing {

using Clock = std::chrono::steady_clock;

// Reads until the command closes its output, so the call blocks that long. The result is empty
// both when the pipe cannot be opened and when the command prints nothing; the exit status is
// dropped.
std::string runCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// A single quote cannot stand inside single quotes, so each one closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The settings go in unquoted, so that env takes them as assignments. They must end in a space, or
// the last one would run into the program's path.
std::string terminalProgram(const std::string& settings) {
  return "env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 " + settings + shellQuoted(QUILLOW_BINARY);
}

std::string terminalProgramCommand(const TempFolder& folder) {
  return "cd " + shellQuoted(folder.path().string()) + " && " + terminalProgram();
}

// The marker has to follow the command directly, since $? holds the status of the last command
// only. The sleep keeps the pane's shell alive, so the final screen can still be read.
std::string withExitMarker(const std::string& command) {
  return command + "; echo " + kExitMarker + "$?; sleep 600";
}

long cpuTicks(pid_t pid) { return sampleProcess(pid).ticks; }

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
  std::random_device random;
  // The process id and a random number give each session its own server, so that kill-server in
  // the destructor does not end the sessions of other tests.
  socket_ = "quillow-test-" + std::to_string(::getpid()) + "-" + std::to_string(random());
  tmux("new-session -d -s q -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
       shellQuoted(command));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) const {
  // The empty configuration keeps the user's own tmux settings out. Error messages come back in
  // the returned text.
  return runCommand("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1");
}

void TmuxSession::sendKeys(const std::string& keys) const { tmux("send-keys -t q " + keys); }

void TmuxSession::sendText(const std::string& text) const {
  // The -- ends the options, so text that begins with a dash is still typed.
  tmux("send-keys -t q -l -- " + shellQuoted(text));
}

std::string TmuxSession::screen() const { return tmux("capture-pane -p -t q"); }

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds limit) const {
  return waitForAny({text}, limit) == 0;
}

// When several texts are on the screen, the one earliest in the list wins, wherever it stands in
// the pane.
int TmuxSession::waitForAny(std::initializer_list<std::string> texts,
                            std::chrono::milliseconds limit) const {
  const auto until = Clock::now() + limit;
  for (;;) {
    const std::string shown = screen();
    int index = 0;
    for (const std::string& text : texts) {
      if (shown.find(text) != std::string::npos) return index;
      ++index;
    }
    // The deadline is checked after the look, so the screen is read at least once even with a
    // limit of zero.
    if (Clock::now() >= until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::alternateScreen() const {
  return tmux("display -p -t q '#{alternate_on}'").starts_with("1");
}

pid_t TmuxSession::programPid() const {
  const std::string shell = tmux("display -p -t q '#{pane_pid}'");
  // std::stoi stops at the newline after the process id. The first child listed is taken; with no
  // child the result stays 0.
  std::istringstream children(readProcFile("/proc/" + std::to_string(std::stoi(shell)) + "/task/" +
                                           std::to_string(std::stoi(shell)) + "/children"));
  pid_t pid = 0;
  children >> pid;
  return pid;
}

::testing::AssertionResult runSteps(const TmuxSession& tmux, std::initializer_list<KeyStep> steps) {
  for (const KeyStep& step : steps) {
    if (!step.keys.empty()) tmux.sendKeys(step.keys);
    if (!tmux.waitFor(step.text)) {
      return ::testing::AssertionFailure() << "\"" << step.text << "\" did not come:\n"
                                           << tmux.screen();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult startNewList(const TmuxSession& tmux, const std::string& numberKeys,
                                        const std::string& fileName) {
  return runSteps(tmux, {{"", "Press <Enter> to begin."},
                         {"Enter", "<2> do file management?"},
                         {"2", "<1> make a new word list?"},
                         {"1", "What number file do you want this file to be?"},
                         {numberKeys + " Enter", "The new file will be called   " + fileName},
                         {"Enter", "Type English word or expression: _"}});
}

::testing::AssertionResult quitFromEnglishField(const TmuxSession& tmux) {
  // The last text is the exit marker, so the session's command must have been built with
  // withExitMarker.
  return runSteps(tmux, {{"Escape", "<1> make a new word list?"},
                         {"Escape", "<2> do file management?"},
                         {"Escape", kExitMarker + "0"}});
}

}  // namespace quillow::testing
