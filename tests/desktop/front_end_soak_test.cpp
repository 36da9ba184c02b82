// The checks of the front-end soaks can fail: broken lists, sanitizer reports, a busy process.
#include "front_end_soak.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "harness.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// The soak's helpers are tried on inputs with known answers: checkLists on a folder,
// sanitizerReport on log texts, waitUntilIdle on forked processes. Here sound lists are read
// first, then a broken one is added to the same folder.
TEST(FrontEndSoakChecks, EveryListIsReadAndTheFirstBrokenOneIsNamed) {
  TempFolder folder;
  writeStartingLists(folder.path());
  ListsSeen seen = checkLists(folder.path());
  EXPECT_EQ(seen.fault, "");
  EXPECT_EQ(seen.lists, 5);
  EXPECT_EQ(seen.pairs, 212u);
  folder.write("notes.txt", "not, a list");                        // not a list's name: passed over
  std::filesystem::create_directory(folder.path() / "RUSS9.DAT");  // not a file: passed over
  folder.write("russ8.dat", "half,");
  seen = checkLists(folder.path());
  // The broken list still counts, so 5 becomes 6; the text file and the directory add nothing.
  EXPECT_EQ(seen.lists, 6);
  EXPECT_NE(seen.fault.find("russ8.dat: an odd number of fields"), std::string::npos) << seen.fault;
}

TEST(FrontEndSoakChecks, ASanitizerReportIsFoundByItsFirstLine) {
  // The expected report is the matching line alone, without its newline or the stack after it, and
  // is empty when no line matches. The last log has no newline at all.
  const struct {
    std::string log;
    std::string report;
  } cases[] = {
      {"Quillow ended by signal 2.\n", ""},
      {"a\n==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\nstack\n",
       "==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x1"},
      {"==7==ERROR: LeakSanitizer: detected memory leaks\n",
       "==7==ERROR: LeakSanitizer: detected memory leaks"},
      {"x.cpp:3:5: runtime error: signed integer overflow",
       "x.cpp:3:5: runtime error: signed integer overflow"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitizerReport(c.log), c.report) << c.log;
}

TEST(FrontEndSoakChecks, AProcessIsIdleWhenItSleepsBusyWhenItSpinsAndGoneWhenItEnded) {
  const pid_t sleeper = ::fork();
  if (sleeper == 0) {
    ::pause();
    ::_exit(0);
  }
  const pid_t spinner = ::fork();
  if (spinner == 0) {
    // Volatile makes each store count as a side effect, so the compiler can't remove the endless
    // loop and the process keeps using the processor.
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
  }
  EXPECT_EQ(waitUntilIdle(sleeper, 2s), ProcessWait::Idle);
  EXPECT_EQ(waitUntilIdle(spinner, 300ms), ProcessWait::Busy);
  for (pid_t pid : {sleeper, spinner}) ::kill(pid, SIGKILL);
  // kill returns before the process has necessarily died, so it gets a moment to end.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(waitUntilIdle(sleeper, 2s), ProcessWait::Gone);  // a zombie until it is reaped
  // Reaping removes the zombies, so the last check meets a process id that no longer has a
  // process, the other way to be gone.
  for (pid_t pid : {sleeper, spinner}) ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(waitUntilIdle(spinner, 2s), ProcessWait::Gone);
}

}  // namespace
}  // namespace quillow::testing
