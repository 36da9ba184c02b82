// Speech in the terminal: F12 on a look-at page without the speech library leaves the screen
// as it was, every key goes on working, and the one line comes once the terminal is given back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "harness.h"
#include "terminal_tmux.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

TEST(TerminalSpeech, WithoutTheLibraryF12LeavesTheScreenAndTheLineComesAtTheEnd) {
  TempFolder folder;
  folder.write("RUSS1.DAT", listFile({{"yes", russian("да")}, {"milk", russian("молоко")}}));
  // The shim comes before the sanitizers' runtime in a sanitized build, which is no fault.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string command =
      "cd " + shellQuoted(folder.path().string()) + " && " +
      terminalProgram(
          "LD_PRELOAD=" + shellQuoted(QUILLOW_NO_SPEECH_LIBRARY_SHIM) + " ASAN_OPTIONS=" +
          shellQuoted(std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0") +
          " ");
  TmuxSession tmux(withExitMarker(command), 100, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  tmux.sendKeys("2");
  ASSERT_TRUE(tmux.waitFor("<1> make a new word list?")) << tmux.screen();
  tmux.sendKeys("4");
  ASSERT_TRUE(tmux.waitFor("Which file do you want to look at?")) << tmux.screen();
  tmux.sendKeys("1 Enter");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to return to the main menu.")) << tmux.screen();
  const std::string page = tmux.screen();
  EXPECT_NE(page.find("milk....."), std::string::npos) << page;
  tmux.sendKeys("F12");
  tmux.sendKeys("F12");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(tmux.screen(), page) << "F12 changed the terminal's screen";
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<1> make a new word list?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  const std::string end = tmux.screen();
  const std::string line =
      "Quillow's speech needs libespeak-ng.so.1: install the Debian package libespeak-ng1.";
  const std::size_t at = end.find(line);
  EXPECT_NE(at, std::string::npos) << end;
  EXPECT_EQ(end.find(line, at + 1), std::string::npos) << "said more than once: " << end;
}

}  // namespace
}  // namespace quillow::testing
