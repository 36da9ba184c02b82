// The real program in a terminal: tmux runs it, keys go in with send-keys, the pane comes out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "console/version.h"
#include "record/record_time.h"
#include "sample_record.h"
#include "terminal_tmux.h"

namespace quillow::testing {
namespace {

using Clock = std::chrono::steady_clock;

TEST(TerminalEndToEnd, TitleScreenAndMainMenuShowAndEscQuitsAtOnce) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  const std::string title = tmux.screen();
  EXPECT_NE(title.find(kProgramTitle), std::string::npos);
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
  EXPECT_LE(cpuTicks(pid) - before, 2 * ::sysconf(_SC_CLK_TCK) / 100);

  // Esc is a key press at once, not the start of an escape sequence waited out.
  const auto sent = Clock::now();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(800));
  EXPECT_FALSE(tmux.alternateScreen());
}

// NO_COLOR set (to anything but nothing) draws the screens without colour, as on a terminal
// that has none; unset or empty, the screens have their colours.
TEST(TerminalEndToEnd, NoColorDrawsTheScreensWithoutColour) {
  const struct {
    const char* setting;
    bool colours;
  } cases[] = {{"", true}, {"NO_COLOR= ", true}, {"NO_COLOR=1 ", false}, {"NO_COLOR=yes ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    TempFolder folder;
    TmuxSession tmux(
        withExitMarker("cd " + shellQuoted(folder.path().string()) + " && " +
                       terminalProgram(std::string("TERM=xterm-256color ") + c.setting)),
        100, 30);
    ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
    // The pane with its attributes as escape sequences: a colour is "ESC[3..m" or "ESC[4..m"
    // (or 9x, 10x for the bright ones).
    const std::string painted = tmux.tmux("capture-pane -p -e -t q");
    std::size_t colours = 0;
    for (std::size_t at = painted.find("\x1b["); at != std::string::npos;
         at = painted.find("\x1b[", at + 1)) {
      const std::size_t end = painted.find('m', at);
      std::stringstream codes(painted.substr(at + 2, end - at - 2));
      for (std::string code; std::getline(codes, code, ';');) {
        if (code.size() >= 2 &&
            (code[0] == '3' || code[0] == '4' || code[0] == '9' || code.starts_with("10")))
          ++colours;
      }
    }
    EXPECT_EQ(colours > 0, c.colours) << painted;
    EXPECT_NE(tmux.screen().find("<1> test yourself?"), std::string::npos);
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  }
}

// progress in a terminal of 80 and of 120 columns: no line wraps (the pane's lines joined where
// they wrapped are the lines as shown), and the charts fit where there is room for them.
TEST(TerminalEndToEnd, ProgressFitsTheTerminalsWidth) {
  TempFolder folder;
  sample::SampleShape shape;
  shape.end = *parseIsoUtc("2027-03-01T12:00:00Z");
  std::string why;
  ASSERT_TRUE(sample::writeSampleRecord(folder.path().string(), shape, why)) << why;
  for (const int columns : {80, 120}) {
    SCOPED_TRACE(columns);
    TmuxSession tmux(
        withExitMarker("cd " + shellQuoted(folder.path().string()) + " && " +
                       terminalProgram("QUILLOW_NOW=2027-03-01T12:00:00Z ") + " progress"),
        columns, 40);
    ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
    const std::string shown = tmux.tmux("capture-pane -p -t q");
    EXPECT_EQ(tmux.tmux("capture-pane -p -J -t q"), shown) << "a line wrapped";
    // The table's rows take 75 columns: beside them a chart of the last days only where a week
    // fits.
    EXPECT_EQ(shown.find("\u2588") != std::string::npos, columns == 120) << shown;
    EXPECT_NE(shown.find("Learned: stable for 21 days or more."), std::string::npos) << shown;
  }
}

TEST(TerminalEndToEnd, SmallTerminalGetsANoticeUntilItIsResized) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 70, 20);
  ASSERT_TRUE(tmux.waitFor("at least 80 x 25")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("70 x 20."), std::string::npos) << tmux.screen();
  // No key is sent between the resizes: the change of size alone must bring the title screen or
  // the notice.
  tmux.tmux("resize-window -t q -x 90 -y 26");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  // One row short with the width just enough, then 80 x 25 exactly: the smallest size allowed is
  // itself accepted, and each dimension counts by itself.
  tmux.tmux("resize-window -t q -x 80 -y 24");
  ASSERT_TRUE(tmux.waitFor("this one has 80 x 24")) << tmux.screen();
  tmux.tmux("resize-window -t q -x 80 -y 25");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("Escape");
  EXPECT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
}

// Behind the notice, keys do nothing: F2 and a typed in the Russian field, Enter and Esc leave
// the field as it was, and once the terminal is large again the screen is what it was.
TEST(TerminalEndToEnd, KeysBehindTheSmallTerminalNoticeAreNotActedOn) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  ASSERT_TRUE(startNewList(tmux, "1", "Russ1.DAT"));
  tmux.sendText("yes");
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << tmux.screen();
  tmux.sendText("a");
  ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: a_")) << tmux.screen();
  // The whole screen is compared later, so the snapshot waits for the key template as well as for
  // the field.
  ASSERT_TRUE(tmux.waitFor("Use the regular letter keys for:")) << tmux.screen();
  const std::string before = tmux.screen();

  tmux.tmux("resize-window -t q -x 70 -y 20");
  ASSERT_TRUE(tmux.waitFor("70 x 20. Please make it larger.")) << tmux.screen();
  // Each of these would leave a trace if acted on: F2 and a would add letters, Enter would go on
  // to the confirmation, and Escape would leave the field.
  tmux.sendKeys("F2");
  tmux.sendText("a");
  tmux.sendKeys("Enter");
  tmux.sendKeys("Escape");
  // Nothing is expected to change, so there is no text to wait for; the pause gives a key wrongly
  // acted on the time to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(tmux.screen().find("70 x 20. Please make it larger."), std::string::npos)
      << tmux.screen();
  tmux.tmux("resize-window -t q -x 100 -y 30");
  ASSERT_TRUE(tmux.waitFor("Use the regular letter keys for:")) << tmux.screen();
  // The awaited text can appear before the rest of the screen is drawn; comparing at once could
  // catch a half-drawn pane.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(tmux.screen(), before);

  // The field goes on from where it was: one a, then the pair is confirmed and stored.
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> for yes or <N> for no.")) << tmux.screen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
  ASSERT_TRUE(quitFromEnglishField(tmux));
  // A record is the English, a comma, the Russian and a comma. Had the a typed behind the notice
  // been taken, this would read "yes,aa,".
  EXPECT_EQ(folder.read("RUSS1.DAT"), "yes,a,");
}

// A terminal that cannot place the cursor, like one of no known type, gets one line and
// status 1 before anything else happens: keys typed at once make no list.
TEST(TerminalEndToEnd, TerminalsThatCannotPlaceTheCursorAreRefusedLikeUnknownOnes) {
  const struct {
    const char* term;
    const char* reason;
  } cases[] = {{"dumb", "the terminal type \"dumb\" cannot place the cursor"},
               {"no-such-terminal", "the terminal type \"no-such-terminal\" is not known"}};
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string command = "cd " + shellQuoted(folder.path().string()) + " && " +
                                terminalProgram("TERM=" + std::string(c.term) + " ");
    // The sleep lets the keys below arrive before the program starts, so they already lie in the
    // terminal's input. At 200 columns the long error line stays on one row, and the search for it
    // meets no wrap.
    TmuxSession tmux("sleep 0.3; " + withExitMarker(command), 200, 30);
    // Taken by a working program, these keys would pass the title, choose file management and a
    // new list, number it 1 and store a pair, so an empty folder at the end shows that none was
    // acted on.
    tmux.sendKeys("Enter 2 1 1 Enter Enter");
    tmux.sendText("yes");
    tmux.sendKeys("Enter F3 Enter Enter Escape");
    ASSERT_TRUE(tmux.waitFor(kExitMarker)) << c.term << "\n" << tmux.screen();
    const std::string line =
        "Quillow cannot open a window (no display (neither DISPLAY nor WAYLAND_DISPLAY is set)) "
        "nor "
        "use the terminal (" +
        std::string(c.reason) + ").";
    std::string shown = tmux.screen();
    shown.erase(shown.find_last_not_of('\n') + 1);
    // The status is checked here and not in the wait above, so a wrong one fails with the screen
    // shown. Line and marker must be neighbours: anything printed between them fails too.
    EXPECT_NE(shown.find(line + "\n" + kExitMarker + "1"), std::string::npos) << c.term << "\n"
                                                                              << shown;
    EXPECT_TRUE(folder.names().empty()) << c.term;
  }
}

TEST(TerminalEndToEnd, HangUpAndTerminateEndTheRunAndGiveTheTerminalBack) {
  // Each signal ends its run, so each gets a new session and folder.
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    TempFolder folder;
    TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
    ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
    ::kill(tmux.programPid(), signal);
    ASSERT_TRUE(tmux.waitFor(kExitMarker)) << "signal " << signal << "\n" << tmux.screen();
    EXPECT_NE(tmux.screen().find("Quillow ended by signal " + std::to_string(signal) + "."),
              std::string::npos)
        << tmux.screen();
    EXPECT_FALSE(tmux.alternateScreen()) << "signal " << signal;
  }
}

TEST(TerminalEndToEnd, CtrlZSuspendsAndFgRedrawsTheScreen) {
  TempFolder folder;
  // Ctrl+Z needs a shell with job control to take the terminal back and to offer fg, hence an
  // interactive bash; without start-up files its prompt stays the one set here.
  TmuxSession tmux("env PS1='$ ' bash --norc --noprofile -i", 100, 30);
  ASSERT_TRUE(tmux.waitFor("$")) << tmux.screen();
  // With -l tmux types the text literally and looks for no key names in it, which is why Enter has
  // to go in a call of its own.
  tmux.sendKeys("-l " + shellQuoted(terminalProgramCommand(folder)));
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("C-z");
  ASSERT_TRUE(tmux.waitFor("Stopped")) << tmux.screen();
  EXPECT_FALSE(tmux.alternateScreen());
  tmux.sendKeys("fg Enter");
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  EXPECT_TRUE(tmux.alternateScreen());
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor("$ ")) << tmux.screen();
  // The quoting keeps $? from the shell that runs tmux, so the bash in the pane expands it to the
  // status of fg, which is the program's. The typed command shows the marker followed by $?, so
  // only its output can match marker and 0.
  tmux.sendKeys("-l " + shellQuoted("echo " + kExitMarker + "$?"));
  tmux.sendKeys("Enter");
  EXPECT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
}

TEST(TerminalEndToEnd, WithoutWindowAndTerminalOneLineAndStatusOne) {
  TempFolder folder;
  const std::string errors = (folder.path() / "errors.txt").string();
  const int status = std::system(
      ("cd " + shellQuoted(folder.path().string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
       shellQuoted(QUILLOW_BINARY) + " </dev/null >/dev/null 2>" + shellQuoted(errors))
          .c_str());
  // The exit status means something only if the shell ended normally, so this comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string all = readFile(errors);
  // Other text may come before the message on standard error; the check starts at the last
  // "Quillow" and wants a single newline from there, at the very end.
  const std::string last = all.substr(all.rfind("Quillow"));
  EXPECT_NE(last.find("not a terminal"), std::string::npos) << all;
  EXPECT_EQ(last.find('\n'), last.size() - 1) << all;
}

}  // namespace
}  // namespace quillow::testing
