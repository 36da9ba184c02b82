// The real window under load: thousands of random X key events through XTest, with Shift,
// Ctrl and Alt, resizes and focus changes, the program started again whenever it ends; every
// list checked between batches, every ending clean and free of sanitizer reports.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/version.h"
#include "front_end_soak.h"
#include "harness.h"
#include "terminal_tmux.h"
#include "window_program.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;
using xsession::KeyStroke;

// Every key of a PC keyboard that the X keymap has, Enter five times over to move through
// the prompts; Esc once, so that a run lasts a while before Esc in the main menu ends it.
const std::vector<std::string>& soakKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all;
    for (char c = 'a'; c <= 'z'; ++c) all.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) all.emplace_back(1, c);
    for (char c : std::string("-=[]\\;',./` ")) all.emplace_back(1, c);
    for (int n = 1; n <= 12; ++n) all.push_back("F" + std::to_string(n));
    for (const char* name :
         {"Return",    "Return",      "Return",      "Return",    "Return",     "Escape",
          "BackSpace", "Tab",         "Up",          "Down",      "Left",       "Right",
          "Home",      "End",         "Prior",       "Next",      "Insert",     "Delete",
          "KP_0",      "KP_1",        "KP_2",        "KP_3",      "KP_4",       "KP_5",
          "KP_6",      "KP_7",        "KP_8",        "KP_9",      "KP_Decimal", "KP_Enter",
          "KP_Add",    "KP_Subtract", "KP_Multiply", "KP_Divide", "Num_Lock",   "Caps_Lock"}) {
      all.emplace_back(name);
    }
    return all;
  }();
  return keys;
}

// The next group of strokes: any key with any of Shift, Ctrl and Alt; or what moves through
// the screens: a burst of Esc, a menu answer, a list number and Enter, a word and Enter (letters,
// the Russian layout's F keys and digits, marks, sometimes past the 32-byte field).
std::vector<KeyStroke> nextGroup(std::mt19937_64& random) {
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto anyOf = [&below](const std::string& from) {
    return std::string(1, from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]);
  };
  std::vector<KeyStroke> group;
  const int kind = below(100);
  if (kind < 40) {
    const std::vector<std::string>& keys = soakKeys();
    group.push_back(KeyStroke{keys[static_cast<std::size_t>(below(static_cast<int>(keys.size())))],
                              below(4) == 0, below(8) == 0, below(8) == 0});
  } else if (kind < 43) {  // a burst of Esc: back to the menus, and out of the program
    for (int n = 1 + below(4); n > 0; --n) group.push_back(KeyStroke{"Escape"});
  } else if (kind < 60) {
    group.push_back(KeyStroke{anyOf("\r\r\r12341234yYnNeE")});
    if (group.back().key == "\r") group.back().key = "Return";
  } else if (kind < 75) {
    for (int n = 1 + below(2); n > 0; --n) group.push_back(KeyStroke{anyOf("0123456789")});
    group.push_back(KeyStroke{"Return"});
  } else {
    for (int n = 1 + below(below(8) == 0 ? 40 : 8); n > 0; --n) {
      if (below(4) == 0) {
        group.push_back(KeyStroke{"F" + std::to_string(1 + below(10)), below(2) == 0});
      } else {
        group.push_back(KeyStroke{anyOf("abcdefghijklmnopqrstuvwxyzABCEKMOPTX1234567890 .;'?()-")});
      }
    }
    group.push_back(KeyStroke{"Return"});
  }
  return group;
}

struct WindowSoakFigures {
  std::uint64_t keys = 0;
  int runs = 0;
  int resizes = 0;
  int focusChanges = 0;
  ListTally lists;
  std::string summary() const {
    return std::to_string(keys) + " keys, " + std::to_string(runs) + " program runs, " +
           std::to_string(resizes) + " resizes, " + std::to_string(focusChanges) +
           " focus changes, " + lists.summary();
  }
};

// One run of the program on the soak's X server: started, its window found, its ending
// checked.
class SoakRun {
 public:
  SoakRun(const std::filesystem::path& folder, const std::string& display,
          xsession::XClient& client, const std::filesystem::path& log)
      : log_(log) {
    pid_ = startQuillow(folder, display, log);
    window_ = client.waitForWindow(kProgramTitle, 30s);
  }
  ~SoakRun() {
    if (pid_ > 0) waitForExit(pid_, 0ms);
  }
  pid_t pid() const { return pid_; }
  unsigned long window() const { return window_; }
  // The exit status once the process has ended, or -1 while it runs.
  int ended() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string output() const { return readFile(log_); }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

TEST(WindowSoak, RandomKeysResizesAndFocusChangesLoseNothingAndEveryRunEndsCleanly) {
  const std::uint64_t total = soakLength("QUILLOW_WINDOW_SOAK_KEYS", 3000);
  const std::uint64_t seed = soakLength("QUILLOW_WINDOW_SOAK_SEED", 20261221);
  const std::string xvfb = xsession::findXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried";
  useLeakSuppressions();
  xsession::XvfbServer server;
  std::string why;
  ASSERT_TRUE(server.start(xvfb, 1920, 1080, why)) << why;
  xsession::XClient client;
  ASSERT_TRUE(client.open(server.displayName()) && client.hasXTest());
  client.passOverErrors();
  TempFolder folder, logs;
  writeStartingLists(folder.path());

  std::mt19937_64 random(seed);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  WindowSoakFigures figures;
  const auto started = std::chrono::steady_clock::now();
  const std::string context = "seed " + std::to_string(seed);

  auto checkEnding = [&](SoakRun& run, int status) {
    EXPECT_EQ(status, 0) << context << ", run " << figures.runs << ":\n" << run.output();
    EXPECT_EQ(sanitizerReport(run.output()), "") << context << ", run " << figures.runs;
  };
  auto checkListsNow = [&] { return figures.lists.check(folder.path(), context); };

  while (figures.keys < total && !::testing::Test::HasFailure()) {
    SoakRun run(folder.path(), server.displayName(), client,
                logs.path() / ("run" + std::to_string(++figures.runs) + ".log"));
    ASSERT_NE(run.window(), 0u) << context << ": no window; output:\n" << run.output();
    int status = -1;
    while (status < 0 && figures.keys < total) {
      std::vector<KeyStroke> strokes;
      while (strokes.size() < 20) {
        for (const KeyStroke& stroke : nextGroup(random)) strokes.push_back(stroke);
      }
      ASSERT_TRUE(client.typeStrokes(run.window(), strokes, why)) << why;
      figures.keys += strokes.size();
      if (below(6) == 0) {  // a new size, from far too small for one frame to large
        client.resizeWindow(run.window(), 100 + below(1500), 80 + below(820));
        ++figures.resizes;
      }
      if (below(6) == 0) {  // the focus away and back, a modifier let go while away
        const std::string modifier = below(2) == 0   ? "Shift_L"
                                     : below(2) == 0 ? "Control_L"
                                                     : "Alt_L";
        ASSERT_TRUE(client.typeStrokes(
            run.window(), {KeyStroke{modifier, false, false, false, KeyStroke::Action::PressOnly}},
            why));
        client.focusAway();
        ASSERT_TRUE(client.typeStrokesWhereFocused(
            {KeyStroke{modifier, false, false, false, KeyStroke::Action::ReleaseOnly},
             KeyStroke{"Escape"}},
            why));
        ++figures.focusChanges;
      }
      const ProcessWait waited = waitUntilIdle(run.pid(), 30s);
      ASSERT_NE(waited, ProcessWait::Busy)
          << context << ": still busy 30 s after key " << figures.keys;
      const std::string fault = checkListsNow();
      ASSERT_EQ(fault, "") << context << ", after key " << figures.keys;
      status = run.ended();
    }
    if (status >= 0) {
      checkEnding(run, status);
      continue;
    }
    // The last run: it sleeps while nothing comes, and Esc takes it out.
    const long before = cpuTicks(run.pid());
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(cpuTicks(run.pid()) - before, 1) << context << ": busy while waiting for a key";
    for (int escapes = 0; escapes < 40 && status < 0; ++escapes) {
      ASSERT_TRUE(client.typeStrokes(run.window(), {KeyStroke{"Escape"}}, why)) << why;
      waitUntilIdle(run.pid(), 10s);
      status = run.ended();
    }
    ASSERT_GE(status, 0) << context << ": forty Esc did not end the program";
    checkEnding(run, status);
  }
  EXPECT_EQ(checkListsNow(), "") << context;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "window soak, " << context << ": " << figures.summary() << " in " << seconds << " s"
            << std::endl;
}

}  // namespace
}  // namespace quillow::testing
