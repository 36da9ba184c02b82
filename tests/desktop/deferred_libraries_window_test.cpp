// The libraries put off until their work comes, in the real window and terminal: none of them
// at the title screen (the record is there, and not opened), SQLite from the first answer on,
// ncursesw only for the terminal; a missing SQLite costs the answers' record and nothing else.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "deferred_libraries.h"
#include "harness.h"
#include "record/review_record.h"
#include "record_pairs.h"
#include "terminal_tmux.h"
#include "window_screen.h"

namespace quillow::testing {
namespace {

using namespace std::chrono_literals;

// List 1, and a record that already holds an answer to one of its cards.
void fillFolder(const TempFolder& folder) {
  folder.write("RUSS1.DAT", listFile(fivePairs()));
  ReviewRecord record(folder.path().string(), RecordClock(std::int64_t{1800000000}));
  const CardKey key{1, "cat", russian("кот"), CardDirection::EnglishToRussian};
  ASSERT_TRUE(
      record.recordAnswer(AnswerEntry{1800000000, key, AnswerTest::Typed, true, Rating::Good}))
      << record.problem();
}

// From the title screen into a typed test of list 1, English to Russian, and through it until
// `answers` answer screens have shown.
void answerInWindow(WindowProgram& program, std::size_t answers) {
  std::string why;
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(typeScript(program, "{Enter}", why)) << why;
  std::this_thread::sleep_for(2s);  // the letters load; keys typed meanwhile are lost
  ASSERT_TRUE(typeScript(program, "111{Enter}1{Enter}21", why)) << why;
  TestUser user(fivePairs());
  std::size_t answerScreens = 0;
  user.watch = [&](const ScreenView& screen) {
    if (cellsAt(screen, 24, 10, 14) == "Press  <Enter>") answerScreens = user.asked.size();
  };
  ASSERT_TRUE(runUserInWindow(
      program, user, [&] { return answerScreens >= answers; }, 120s, why))
      << why;
}

#define SKIP_WITHOUT_XVFB() \
  if (xsession::findXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed"

TEST(DeferredLibrariesWindow, NoneAtTheTitleScreenAndSqliteFromTheFirstAnswer) {
  SKIP_WITHOUT_XVFB();
  TempFolder folder;
  fillFolder(folder);
  WindowProgram program(folder.path());
  std::string why;
  ASSERT_TRUE(program.start(why)) << why;
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(deferredLibrariesOf(program.pid()), std::set<std::string>{});
  answerInWindow(program, 1);
  EXPECT_EQ(deferredLibrariesOf(program.pid()), std::set<std::string>{"libsqlite3.so.0"});
}

TEST(DeferredLibrariesWindow, WithoutSqliteTheTestGoesOnAndTheEndSaysWhatWasLost) {
  SKIP_WITHOUT_XVFB();
  TempFolder folder;
  fillFolder(folder);
  TempFolder empty;
  WindowProgram program(folder.path());
  std::string why;
  ASSERT_TRUE(program.start(why, {{"QUILLOW_LIBRARY_FOLDER", empty.path().string()}})) << why;
  answerInWindow(program, 3);
  // Ended as a signal ends it: the record's line is among the last it writes.
  ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
  ASSERT_EQ(program.waitForExit(30s), 128 + SIGTERM) << program.output();
  EXPECT_NE(program.output().find("Quillow cannot write its review record QUILLOW.DB: Quillow "
                                  "needs libsqlite3.so.0: install the Debian package "
                                  "libsqlite3-0. 3 answers were not recorded."),
            std::string::npos)
      << program.output();
}

TEST(DeferredLibrariesWindow, TheTerminalMapsNcurseswAndNothingElseAtTheTitleScreen) {
  TempFolder folder;
  fillFolder(folder);
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  const pid_t pid = tmux.programPid();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(deferredLibrariesOf(pid),
            (std::set<std::string>{"libncursesw.so.6", "quillow-terminal.so"}));
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
}

}  // namespace
}  // namespace quillow::testing
