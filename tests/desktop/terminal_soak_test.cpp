// The real terminal under load: random bytes of every value pasted into the program's tmux
// pane, with resizes, the program started again whenever it ends; every list checked between
// batches, every ending clean and free of sanitizer reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "front_end_soak.h"
#include "harness.h"
#include "terminal_tmux.h"
#include "window_program.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// The program in a loop until the file `stop` is made in the log folder, its error output and
// exit statuses kept there. The shell is not ended by Ctrl+C or Ctrl+\ (which end the program
// by their signals, and it is started again) and ignores Ctrl+Z, which the program then
// inherits: without job control nobody would let a stopped program go on.
std::string loopCommand(const TempFolder& folder, const TempFolder& logs) {
  const std::string log = shellQuoted(logs.path().string());
  return "cd " + shellQuoted(folder.path().string()) + " && trap : INT QUIT && trap '' TSTP && " +
         "while [ ! -e " + log + "/stop ]; do " + terminalProgram() + " 2>>" + log +
         "/errors.log; echo $? >>" + log + "/statuses; done; echo " + kExitMarker +
         "done; sleep 600";
}

// Writes the bytes into the pane as they are: tmux pastes a buffer without changing a byte.
void pasteBytes(const TmuxSession& tmux, const TempFolder& logs, const std::string& bytes) {
  const std::filesystem::path batch = logs.path() / "batch";
  writeFile(batch, bytes);
  tmux.tmux("load-buffer -b soak " + shellQuoted(batch.string()));
  tmux.tmux("paste-buffer -b soak -d -r -t q");
}

std::vector<int> statusesIn(const TempFolder& logs) {
  std::ifstream in(logs.path() / "statuses");
  std::vector<int> statuses;
  for (int status; in >> status;) statuses.push_back(status);
  return statuses;
}

// The program, once it runs: the child of the pane's shell; 0 between two runs.
pid_t waitForProgram(const TmuxSession& tmux) {
  for (int tries = 0; tries < 200; ++tries) {
    if (const pid_t pid = tmux.programPid(); pid > 0) return pid;
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

// The next bytes: any byte at all; an escape sequence, of the terminal's keys or made up; or
// what moves through the screens: a burst of Esc, a menu answer, a list number and Enter, a word
// and Enter.
std::string nextBytes(std::mt19937_64& random) {
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto anyOf = [&below](const std::string& from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  };
  static const std::vector<std::string> sequences = {
      "\x1bOP",     "\x1bOQ",        "\x1bOR",   "\x1bOS",   "\x1b[15~", "\x1b[17~",  "\x1b[18~",
      "\x1b[19~",   "\x1b[20~",      "\x1b[21~", "\x1b[23~", "\x1b[24~", "\x1b[1;2P", "\x1b[1;2Q",
      "\x1b[15;2~", "\x1b[21;2~",    "\x1b[A",   "\x1b[B",   "\x1b[C",   "\x1b[D",    "\x1bOA",
      "\x1bOD",     "\x1b[1;5C",     "\x1b[H",   "\x1b[F",   "\x1b[1~",  "\x1b[4~",   "\x1b[2~",
      "\x1b[3~",    "\x1b[5~",       "\x1b[6~",  "\x1b[Z",   "\x1bOM",   "\x1bOq",    "\x1bOy",
      "\x1b[97;5u", "\x1b[27;3;120~"};
  std::string bytes;
  const int kind = below(100);
  if (kind < 30) {
    bytes += static_cast<char>(below(256));
  } else if (kind < 40) {
    bytes += sequences[static_cast<std::size_t>(below(static_cast<int>(sequences.size())))];
  } else if (kind < 45) {
    bytes += "\x1b[";
    for (int n = below(8); n > 0; --n) bytes += anyOf("0123456789;;?");
    bytes += static_cast<char>(0x40 + below(0x3F));
  } else if (kind < 48) {  // a burst of Esc: back to the menus, and out of the program
    bytes += std::string(static_cast<std::size_t>(1 + below(4)), '\x1b');
  } else if (kind < 65) {
    bytes += anyOf("\r\r\r12341234yYnNeE");
  } else if (kind < 80) {
    for (int n = 1 + below(2); n > 0; --n) bytes += anyOf("0123456789");
    bytes += '\r';
  } else {
    for (int n = 1 + below(below(8) == 0 ? 40 : 8); n > 0; --n) {
      if (below(4) == 0) {
        bytes += sequences[static_cast<std::size_t>(below(12))];  // F1-F12: Russian letters
      } else {
        bytes += anyOf("abcdefghijklmnopqrstuvwxyzABCEKMOPTX1234567890 .;'?()-");
      }
    }
    bytes += '\r';
  }
  return bytes;
}

TEST(TerminalSoak, RandomBytesAndResizesLoseNothingAndEveryRunEndsCleanly) {
  const std::uint64_t total = soakLength("QUILLOW_TERMINAL_SOAK_BYTES", 3000);
  const std::uint64_t seed = soakLength("QUILLOW_TERMINAL_SOAK_SEED", 20261221);
  useLeakSuppressions();
  TempFolder folder, logs;
  writeStartingLists(folder.path());
  TmuxSession tmux(loopCommand(folder, logs), 100, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.", 30s)) << tmux.screen();

  std::mt19937_64 random(seed);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string context = "seed " + std::to_string(seed);
  const auto started = std::chrono::steady_clock::now();
  std::uint64_t sent = 0;
  int resizes = 0;
  ListTally lists;
  auto checkListsNow = [&] { return lists.check(folder.path(), context); };

  while (sent < total) {
    std::string bytes;
    // A batch ends with the first Esc at its end, which is then the Esc key and not Alt.
    while (bytes.size() < 24 && (bytes.empty() || bytes.back() != '\x1b')) {
      bytes += nextBytes(random);
    }
    pasteBytes(tmux, logs, bytes);
    sent += bytes.size();
    if (below(12) == 0) {  // a new size, now and then too small for the screens
      tmux.tmux("resize-window -t q -x " + std::to_string(40 + below(160)) + " -y " +
                std::to_string(10 + below(50)));
      ++resizes;
    }
    if (const pid_t pid = waitForProgram(tmux); pid > 0) {
      ASSERT_NE(waitUntilIdle(pid, 30s), ProcessWait::Busy)
          << context << ": still busy 30 s after byte " << sent << "\n"
          << tmux.screen();
    }
    ASSERT_EQ(checkListsNow(), "") << context << ", after byte " << sent;
  }

  // The last run: it sleeps while nothing comes, and Esc takes it out.
  tmux.tmux("resize-window -t q -x 100 -y 30");
  std::ofstream(logs.path() / "stop");
  const pid_t last = waitForProgram(tmux);
  ASSERT_GT(last, 0) << tmux.screen();
  waitUntilIdle(last, 10s);
  const long before = cpuTicks(last);
  std::this_thread::sleep_for(300ms);
  EXPECT_LE(cpuTicks(last) - before, 1) << context << ": busy while waiting for a key";
  bool out = false;
  for (int escapes = 0; escapes < 40 && !out; ++escapes) {
    pasteBytes(tmux, logs, "\x1b");
    out = tmux.waitFor(kExitMarker + "done", 300ms);
  }
  ASSERT_TRUE(out) << context << ": forty Esc did not end the program\n" << tmux.screen();

  const std::vector<int> statuses = statusesIn(logs);
  std::map<int, int> counts;
  for (int status : statuses) ++counts[status];
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back(), 0) << context;
  // Esc in the menus (0), Ctrl+C (SIGINT, 130) and Ctrl+\ (SIGQUIT, 131) end a run.
  for (const auto& [status, count] : counts) {
    EXPECT_TRUE(status == 0 || status == 130 || status == 131)
        << context << ": " << count << " runs ended with status " << status;
  }
  const std::string errors = logs.read("errors.log");
  EXPECT_EQ(sanitizerReport(errors), "") << context;
  EXPECT_EQ(checkListsNow(), "") << context;
  std::ostringstream shown;
  for (const auto& [status, count] : counts) shown << " " << status << " x" << count;
  std::cout << "terminal soak, " << context << ": " << sent << " bytes, " << statuses.size()
            << " program runs (exit statuses" << shown.str() << "), " << resizes << " resizes, "
            << lists.summary() << ", in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
            << " s" << std::endl;
}

}  // namespace
}  // namespace quillow::testing
