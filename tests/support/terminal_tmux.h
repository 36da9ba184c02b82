// Running the real program in a tmux pane of its own: keys go in with send-keys, the pane comes
// out.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <string>

#include "harness.h"

namespace quillow::testing {

std::string runCommand(const std::string& command);
std::string shellQuoted(const std::string& text);

// The environment of a user at a text terminal: no window system, a UTF-8 locale.
std::string terminalProgramCommand(const TempFolder& folder);
// The program as the terminal tests start it: no display, a UTF-8 locale, and these variable
// settings ("TERM=dumb ") before it.
std::string terminalProgram(const std::string& settings = "");

// The command followed by a line with its exit status, the pane then stays open.
inline const std::string kExitMarker = "QUILLOW-EXIT=";
std::string withExitMarker(const std::string& command);

// Processor time used by a process so far, in clock ticks.
long cpuTicks(pid_t pid);

// One tmux server of its own with one window of the given size.
class TmuxSession {
 public:
  TmuxSession(const std::string& command, int columns, int rows);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string tmux(const std::string& arguments) const;
  // Keys by tmux's names ("Enter", "F3", "S-F1"), several in one call.
  void sendKeys(const std::string& keys) const;
  // Characters exactly as they stand, not taken as key names.
  void sendText(const std::string& text) const;
  std::string screen() const;
  // Waits until the pane shows the text; true when it did within the time.
  bool waitFor(const std::string& text,
               std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // Waits until the pane shows one of the texts; its index, or -1 when none came within the time.
  int waitForAny(std::initializer_list<std::string> texts,
                 std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  bool alternateScreen() const;
  // The process id of the program: the child of the pane's shell.
  pid_t programPid() const;

 private:
  std::string socket_;
};

// One key step: tmux key names to send (none for ""), then the text to wait for.
struct KeyStep {
  std::string keys;
  std::string text;
};
// The steps in turn; a failure names the text that did not come and shows the screen.
::testing::AssertionResult runSteps(const TmuxSession& tmux, std::initializer_list<KeyStep> steps);

// From the title screen to the English field of a new list: the number prompt gets
// `numberKeys` (tmux key names) and Enter, the name `fileName` is confirmed.
::testing::AssertionResult startNewList(const TmuxSession& tmux, const std::string& numberKeys,
                                        const std::string& fileName);
// From the English field back out: the file menu, the main menu, and the end with status 0.
::testing::AssertionResult quitFromEnglishField(const TmuxSession& tmux);

}  // namespace quillow::testing
