// Two programs on one lists folder, and a signal in the middle of an import: the program (in a
// child of the test, or the real program in a terminal), a second program and the commands as
// real processes; where a window of time is needed the first is held at one file operation
// through the host files while the others try the folder, so the window is made, not waited
// for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "app/command_line.h"
#include "console/clock.h"
#include "console/errors.h"
#include "console/folder_lock.h"
#include "console_fixture.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "frontends/list_command_run.h"
#include "harness.h"
#include "paused_run.h"
#include "quillow_binary.h"
#include "record/review_record.h"
#include "reviews/scheduled_pairs.h"
#include "terminal_tmux.h"
#include "timed_run.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

const std::string kList3 = "one,a,two,b,";
// Adding the pair c = o to list 3, then back to the file menu.
const std::string kAddToList3 = "{Enter}233{Enter}c{Enter}o{Enter}{Enter}{Esc}";

// The k-th English word of a deck: "wa", "wb", ... "wba", each its own.
std::string wordOf(int k) {
  std::string letters;
  for (; k > 0; k /= 26) letters.insert(letters.begin(), static_cast<char>('a' + k % 26));
  return "w" + letters;
}

// A deck of `rows` pairs.
std::string deckOf(int rows, const std::string& russian = "дом") {
  std::string text;
  for (int k = 1; k <= rows; ++k) text += wordOf(k) + "\t" + russian + "\n";
  return text;
}

std::string inUse(const TempFolder& folder) {
  return "another Quillow is using the lists folder " + fs::canonical(folder.path()).string();
}

// The import of `file` into list `number` (and on, with split), run in a child as the
// command line runs it.
std::function<int(HostFiles&, std::ostream&)> importOf(const std::string& file,
                                                       const std::string& number, bool replace,
                                                       bool split) {
  return [=](HostFiles& files, std::ostream& report) {
    HeadlessConsole headless(files);
    ImportRequest request;
    request.file = file;
    request.numberText = number;
    request.replace = replace;
    request.split = split;
    return static_cast<int>(importDeck(headless.console, request, report, scheduledPairsOf));
  };
}

// The command line's run of `arguments` in `folder`, as the program runs it, over the child's
// host files; its standard error goes to the file `errors`.
std::function<int(HostFiles&, std::ostream&)> commandLine(const TempFolder& folder,
                                                          const std::vector<std::string>& arguments,
                                                          const std::string& errors) {
  const std::string path = folder.path().string();
  return [path, arguments, errors](HostFiles& files, std::ostream&) {
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    if (::chdir(path.c_str()) != 0) return -1;
    return runListCommand(parseCommandLine(arguments, "test"), files);
  };
}

// While the program is held in the middle of saving a pair to list 3 (its note on the disk,
// the record not yet written), a second program cannot start (its start-up recovery would
// take the note away), and an import --replace of list 3 cannot have the folder; `lists` and
// `export` read beside it at once, the confirmed pairs alone (a record half written at the
// list's end is the pair being saved, not damage). Let go, the program saves the pair; then
// the import goes through.
TEST(TwoPrograms, WhileTheProgramSavesAPairNoOtherProgramOrCommandHasTheFolder) {
  TempFolder folder;
  TempFolder elsewhere;
  folder.write("RUSS3.DAT", kList3);
  elsewhere.write("deck.tsv", deckOf(2));
  const std::string deck = (elsewhere.path() / "deck.tsv").string();
  PausedRun adding =
      PausedRun::program(folder.path(), kAddToList3, FileOperation::Write, "RUSS3.DAT");
  ASSERT_TRUE(adding.waitUntilPaused());
  ASSERT_TRUE(folder.exists("QUILLOW.1.ADD"));

  const TimedRun second = runWithTimeLimit(folder.path(), "{Enter}{Esc}", 20);
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(second.status, ExitStatus::CannotStart);
  EXPECT_EQ(second.message, "Quillow cannot start: " + inUse(folder) + ".");
  EXPECT_TRUE(folder.exists("QUILLOW.1.ADD")) << "the second program's recovery took the note";

  const Ran replace = runQuillowBinary(folder, {"import", "--replace", deck, "3"});
  EXPECT_EQ(replace.status, 75);
  EXPECT_EQ(replace.err, "quillow: " + inUse(folder) + "; nothing done.\n");
  const Ran listed = runQuillowBinary(folder, {"lists"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "3   2 pairs  one = \xD0\xB0\n");
  EXPECT_EQ(folder.read("RUSS3.DAT"), kList3);
  // The pair as a writer is half way through it: readers still see the two confirmed ones.
  folder.write("RUSS3.DAT", kList3 + "c,");
  const Ran half = runQuillowBinary(folder, {"lists"});
  EXPECT_EQ(half.out, "3   2 pairs  one = \xD0\xB0\n") << half.err;
  const Ran exported = runQuillowBinary(folder, {"export", "--plain", "3"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "one\t\xD0\xB0\ntwo\t\xD0\xAC\n");
  folder.write("RUSS3.DAT", kList3);

  const ChildEnd end = adding.goOn();
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.run.status, ExitStatus::Normal) << end.run.message;
  EXPECT_EQ(folder.read("RUSS3.DAT"), kList3 + "c,o,");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS3.DAT"});

  const Ran after = runQuillowBinary(folder, {"import", "--replace", deck, "3"});
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(folder.read("RUSS3.DAT").substr(0, 3), "wb,");
}

// An import --split held between its lists: a second import of the same lists waits, is
// refused and writes nothing, nor does it take away the first one's lists when it fails; the
// first then finishes with every one of its lists whole.
TEST(TwoPrograms, AnImportInProgressKeepsASecondImportAndTheProgramOut) {
  TempFolder folder;
  folder.write("first.tsv", deckOf(450));
  folder.write("second.tsv", deckOf(450, "кот"));
  PausedRun first = PausedRun::command(
      folder.path(), importOf((folder.path() / "first.tsv").string(), "1", true, true),
      FileOperation::RenameNoReplace, "RUSS2.DAT");
  ASSERT_TRUE(first.waitUntilPaused());
  const Ran second =
      runQuillowBinary(folder, {"import", "--split", "--replace", "second.tsv", "1"});
  EXPECT_EQ(second.status, 75);
  EXPECT_EQ(second.err, "quillow: " + inUse(folder) + "; nothing done.\n");
  const TimedRun program = runWithTimeLimit(folder.path(), "{Enter}{Esc}", 20);
  EXPECT_EQ(program.status, ExitStatus::CannotStart);

  const ChildEnd end = first.goOn();
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.commandStatus, 0) << end.commandReport;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS1.DAT", "RUSS2.DAT", "RUSS3.DAT",
                                                      "first.tsv", "second.tsv"}));
  // Each list exactly as the first import alone writes it.
  TempFolder alone;
  alone.write("first.tsv", deckOf(450));
  ASSERT_EQ(runQuillowBinary(alone, {"import", "--split", "first.tsv", "1"}).status, 0);
  for (const char* list : {"RUSS1.DAT", "RUSS2.DAT", "RUSS3.DAT"}) {
    EXPECT_EQ(folder.read(list), alone.read(list)) << list;
  }
}

// The kernel lets the lock go with the process that held it, however it ends: a command
// killed in the middle of its work keeps nobody out.
TEST(TwoPrograms, AKilledHolderLeavesNoLockBehind) {
  TempFolder folder;
  folder.write("RUSS2.DAT", kList3);
  folder.write("deck.tsv", deckOf(3));
  PausedRun killed = PausedRun::command(
      folder.path(), importOf((folder.path() / "deck.tsv").string(), "2", true, false),
      FileOperation::RenameReplace, "RUSS2.DAT");
  ASSERT_TRUE(killed.waitUntilPaused());
  killed.kill();
  EXPECT_EQ(folder.read("RUSS2.DAT"), kList3);
  const Ran again = runQuillowBinary(folder, {"import", "--replace", "deck.tsv", "2"});
  EXPECT_EQ(again.status, 0) << again.err;
  // The scratch file the killed import left is gone with the recovery before the write.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS2.DAT", "deck.tsv"}));
}

// Readers share the folder: two at once, while no writer holds it. A writer's exclusive lock
// keeps readers out; a reader's shared one keeps writers out, the program's start among them,
// though the reader came before any lock file was there (readers make none).
TEST(TwoPrograms, ReadersShareTheFolderAndWritersHaveItAlone) {
  TempFolder folder;
  folder.write("RUSS3.DAT", kList3);
  folder.write("deck.tsv", deckOf(1));
  PosixHostFiles host(folder.path().string());
  {
    const FolderLock reader(host, HostLockKind::Shared, std::chrono::milliseconds(0));
    const Ran listed = runQuillowBinary(folder, {"lists"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.substr(0, 11), "3   2 pairs");
    const Ran exported = runQuillowBinary(folder, {"export", "3"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_FALSE(folder.exists(kFolderLockName)) << "a reader made the lock file";
    const Ran import = runQuillowBinary(folder, {"import", "deck.tsv", "4"});
    EXPECT_EQ(import.status, 75);
    EXPECT_FALSE(folder.exists("RUSS4.DAT"));
    const TimedRun program = runWithTimeLimit(folder.path(), "{Enter}{Esc}", 20);
    ASSERT_TRUE(program.finished);
    EXPECT_EQ(program.status, ExitStatus::CannotStart);
    EXPECT_EQ(program.message, "Quillow cannot start: " + inUse(folder) + ".");
  }
  {
    const FolderLock writer(host, HostLockKind::Exclusive, std::chrono::milliseconds(0));
    const Ran exported = runQuillowBinary(folder, {"export", "3"});
    EXPECT_EQ(exported.status, 75);
    EXPECT_EQ(exported.out, "");
    EXPECT_THROW(FolderLock(host, HostLockKind::Shared, std::chrono::milliseconds(0)), ErrorRaised);
  }
  const Ran import = runQuillowBinary(folder, {"import", "deck.tsv", "4"});
  EXPECT_EQ(import.status, 0) << import.err;
}

// Every name in a folder with its permission bits and its bytes: the folder exactly as it is.
std::map<std::string, std::string> listingOf(const TempFolder& folder) {
  std::map<std::string, std::string> listing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    std::ostringstream facts;
    facts << std::oct << static_cast<unsigned>(entry.symlink_status().permissions()) << " "
          << (entry.is_regular_file() ? folder.read(name) : "(no file)");
    listing[name] = facts.str();
  }
  return listing;
}

// A command that only reads leaves a fresh folder exactly as it found it: no lock file, no
// scratch file, nothing changed.
TEST(TwoPrograms, EveryReadingCommandLeavesTheFolderItReadsAsItWas) {
  const std::vector<std::vector<std::string>> readers = {
      {"lists"},
      {"export", "3"},
      {"export", "--plain", "3", "-"},
      {"due"},
      {"due", "--all"},
      {"history"},
      {"progress"},
      {"import", "--dry-run", "deck.tsv", "4"},
  };
  for (const std::vector<std::string>& command : readers) {
    SCOPED_TRACE(command[0] + (command.size() > 1 ? " " + command[1] : ""));
    TempFolder folder;
    folder.write("RUSS3.DAT", kList3);
    folder.write("deck.tsv", deckOf(2));
    const auto before = listingOf(folder);
    const Ran ran = runQuillowBinary(folder, command);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(listingOf(folder), before);
  }
}

// The review record's commands are readers too: beside another reader they run, and a writer
// that keeps the readers out (an import, the program while it starts) keeps them out, as it
// keeps `lists` out; the choice of a review's cards waits in the same way before any display
// opens.
TEST(TwoPrograms, TheRecordsCommandsReadBesideReadersAndWaitForAWriter) {
  TempFolder folder;
  folder.write("RUSS3.DAT", kList3);
  PosixHostFiles host(folder.path().string());
  {
    const FolderLock reader(host, HostLockKind::Shared, std::chrono::milliseconds(0));
    for (const char* command : {"due", "history", "progress"}) {
      const Ran ran = runQuillowBinary(folder, {command});
      EXPECT_EQ(ran.status, 0) << command << ": " << ran.err;
    }
  }
  const FolderLock writer(host, HostLockKind::Exclusive, std::chrono::milliseconds(0));
  for (const char* command : {"due", "review"}) {
    const Ran ran = runQuillowBinary(folder, {command});
    EXPECT_EQ(ran.status, 75) << command << ": " << ran.err;
    EXPECT_NE(ran.err.find("another Quillow is using the lists folder"), std::string::npos)
        << command << ": " << ran.err;
    EXPECT_EQ(ran.out, "") << command;
  }
  EXPECT_FALSE(folder.exists("QUILLOW.DB"));
}

// The program in a real terminal (tmux) making list 3 keeps the folder for its whole run: an
// import is refused while it waits for the next pair and a second program cannot start, while
// every reading command answers at once with what it has confirmed; the pair confirmed before
// and the one after are both in the list; once it has ended the import goes through.
TEST(TwoPrograms, TheProgramInTheTerminalKeepsTheFolderForItsWholeRun) {
  TempFolder folder;
  TempFolder elsewhere;
  elsewhere.write("deck.tsv", deckOf(2));
  const std::string deck = (elsewhere.path() / "deck.tsv").string();
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  ASSERT_TRUE(startNewList(tmux, "3", "Russ3.DAT"));
  const auto typePair = [&](const std::string& english) {
    tmux.sendText(english);
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << tmux.screen();
    tmux.sendKeys("F3 a Enter");
    ASSERT_TRUE(tmux.waitFor("Press <Enter> for yes or <N> for no.")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
  };
  typePair("yes");
  if (HasFatalFailure()) return;
  for (const std::vector<std::string>& reader :
       std::vector<std::vector<std::string>>{{"lists"},
                                             {"export", "--plain", "3"},
                                             {"due", "--all"},
                                             {"history"},
                                             {"progress"},
                                             {"review"}}) {
    const auto started = std::chrono::steady_clock::now();
    const Ran ran = runQuillowBinary(folder, reader);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << reader[0];
    EXPECT_EQ(ran.status, 0) << reader[0] << ": " << ran.err;
    if (reader[0] == "lists") {
      EXPECT_EQ(ran.out.substr(0, 10), "3   1 pair");
    } else if (reader[0] == "export") {
      EXPECT_EQ(ran.out, "yes\t\xD0\xB4\xD0\xB0\n");
    }
  }
  const Ran replace = runQuillowBinary(folder, {"import", "--replace", deck, "3"});
  EXPECT_EQ(replace.status, 75);
  EXPECT_EQ(replace.err, "quillow: " + inUse(folder) + "; nothing done.\n");
  const TimedRun second = runWithTimeLimit(folder.path(), "{Enter}{Esc}", 20);
  EXPECT_EQ(second.status, ExitStatus::CannotStart);
  typePair("yet");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(quitFromEnglishField(tmux)) << tmux.screen();
  EXPECT_EQ(folder.read("RUSS3.DAT"),
            "yes,\x86"
            "a,yet,\x86"
            "a,");
  const Ran after = runQuillowBinary(folder, {"import", "--replace", deck, "3"});
  EXPECT_EQ(after.status, 0) << after.err;
}

// Readers run over and over beside the program in a terminal while it makes list 3 pair by
// pair: every export they give is the list's confirmed pairs so far, whole and in order, never
// fewer than an earlier one gave, and the last has every pair typed.
TEST(TwoPrograms, ReadersBesideTheProgramSeeEveryConfirmedPairWholeAndNoneLost) {
  TempFolder folder;
  TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 100, 30);
  ASSERT_TRUE(startNewList(tmux, "3", "Russ3.DAT"));
  constexpr int kPairs = 12;
  std::string expected;
  for (int k = 1; k <= kPairs; ++k) expected += wordOf(k) + "\t\xD0\xB4\xD0\xB0\n";
  std::atomic<bool> typing{true};
  std::vector<Ran> reads;
  std::thread reader([&] {
    while (typing.load()) reads.push_back(runQuillowBinary(folder, {"export", "--plain", "3"}));
  });
  for (int k = 1; k <= kPairs && !HasFatalFailure(); ++k) {
    tmux.sendText(wordOf(k));
    tmux.sendKeys("Enter");
    EXPECT_TRUE(tmux.waitFor("Type Russian word or expression: _")) << tmux.screen();
    tmux.sendKeys("F3 a Enter");
    EXPECT_TRUE(tmux.waitFor("Press <Enter> for yes or <N> for no.")) << tmux.screen();
    tmux.sendKeys("Enter");
    EXPECT_TRUE(tmux.waitFor("Type English word or expression: _")) << tmux.screen();
  }
  typing = false;
  reader.join();
  ASSERT_TRUE(quitFromEnglishField(tmux)) << tmux.screen();
  std::size_t seen = 0;
  int between = 0;
  for (const Ran& read : reads) {
    if (read.status == 74 && read.err.find("no such file") != std::string::npos) continue;
    ASSERT_EQ(read.status, 0) << read.err;
    ASSERT_EQ(expected.compare(0, read.out.size(), read.out), 0)
        << "not the confirmed pairs: " << read.out;
    ASSERT_TRUE(read.out.empty() || read.out.back() == '\n') << read.out;
    ASSERT_GE(read.out.size(), seen) << "a confirmed pair was lost";
    seen = read.out.size();
    if (!read.out.empty() && read.out.size() < expected.size()) ++between;
  }
  EXPECT_GT(between, 0) << "no read fell while the list was being made (" << reads.size()
                        << " reads)";
  const Ran last = runQuillowBinary(folder, {"export", "--plain", "3"});
  EXPECT_EQ(last.out, expected);
}

// A writer that has let the readers in (as the program does once started) records answer after
// answer in a child process while `history` and `due --all` run over and over: each gives the
// answers and cards confirmed so far, every row whole, never fewer than before; the last
// history has every answer.
TEST(TwoPrograms, ReadersBesideTheProgramSeeEveryConfirmedAnswerWholeAndNoneLost) {
  TempFolder folder;
  constexpr int kAnswers = 150;
  std::string list;
  for (int k = 0; k < kAnswers; ++k) list += wordOf(k) + ",a,";
  folder.write("RUSS3.DAT", list);
  const std::int64_t start = 1798453200;  // 2026-12-28T10:20:00Z
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(ready[0]);
    PosixHostFiles host(folder.path().string());
    FolderLock lock(host, HostLockKind::Exclusive, std::chrono::milliseconds(0));
    lock.letReadersIn();
    ReviewRecord record(folder.path().string(), RecordClock(start));
    if (::write(ready[1], "r", 1) != 1) ::_exit(2);
    for (int k = 0; k < kAnswers; ++k) {
      const CardKey card{3, wordOf(k), "a", static_cast<CardDirection>(k % 2)};
      if (!record.recordAnswer(
              AnswerEntry{start + k, card, AnswerTest::Typed, k % 3 != 0, Rating::Good}))
        ::_exit(3);
      ::usleep(5000);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  std::size_t answers = 0;
  std::size_t cards = 0;
  int between = 0;
  int status = 0;
  const auto rowsOf = [](const Ran& ran, std::size_t columns) {
    std::istringstream lines(ran.out);
    std::string line;
    std::size_t rows = 0;
    while (std::getline(lines, line)) {
      EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')), columns - 1)
          << line;
      ++rows;
    }
    return rows - 1;  // the header
  };
  while (::waitpid(writer, &status, WNOHANG) == 0) {
    const Ran history = runQuillowBinary(folder, {"history"});
    const Ran due = runQuillowBinary(folder, {"due", "--all"});
    ASSERT_EQ(history.status, 0) << history.err;
    ASSERT_EQ(due.status, 0) << due.err;
    const std::size_t nowAnswers = rowsOf(history, 9);
    const std::size_t nowCards = rowsOf(due, 9);
    ASSERT_GE(nowAnswers, answers) << "an answer was lost";
    ASSERT_GE(nowCards, cards) << "a card was lost";
    answers = nowAnswers;
    cards = nowCards;
    if (answers > 0 && answers < static_cast<std::size_t>(kAnswers)) ++between;
  }
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(between, 0) << "no read fell while the answers were written";
  const Ran history = runQuillowBinary(folder, {"history"});
  EXPECT_EQ(rowsOf(history, 9), static_cast<std::size_t>(kAnswers));
  EXPECT_EQ(rowsOf(runQuillowBinary(folder, {"due", "--all"}), 9),
            static_cast<std::size_t>(kAnswers));
}

// Ctrl+C (SIGINT), SIGTERM or SIGHUP in the middle of an import --split of ten lists (one of
// them written over), as its third is renamed into place: the command ends as a failure does,
// with none of its lists left and one line, with the status 128 + the signal; the same import
// then goes through.
TEST(ImportSignals, ASignalEndsAnImportWithAllOrNothingOneLineAndItsStatus) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempFolder folder;
    TempFolder streams;
    folder.write("RUSS2.DAT", kList3);
    folder.write("deck.tsv", deckOf(2000));
    const std::string errors = (streams.path() / "err").string();
    const std::vector<std::string> arguments = {"import", "--split", "--replace", "deck.tsv", "1"};
    PausedRun import = PausedRun::command(folder.path(), commandLine(folder, arguments, errors),
                                          FileOperation::RenameNoReplace, "RUSS3.DAT");
    ASSERT_TRUE(import.waitUntilPaused());
    ASSERT_TRUE(import.signal(signal));
    const ChildEnd end = import.goOn();
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.commandStatus, 128 + signal);
    EXPECT_EQ(readFile(errors), "quillow: stopped by a signal; nothing written.\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS2.DAT", "deck.tsv"}));
    EXPECT_EQ(folder.read("RUSS2.DAT"), kList3);
    const Ran again = runQuillowBinary(folder, arguments);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(folder.exists("RUSS10.DAT"));
  }
}

// A signal while the import settles what a stopped write left, before it writes: the
// recovery stops where it is (the next command goes on with it), the import writes nothing and
// says so in one line.
TEST(ImportSignals, ASignalDuringTheRecoveryBeforeAnImportWritesNothing) {
  TempFolder folder;
  TempFolder streams;
  folder.write("QUILLOW.1.TMP", "left by a stopped write");
  folder.write("QUILLOW.2.TMP", "left by another");
  folder.write("deck.tsv", deckOf(3));
  const std::string errors = (streams.path() / "err").string();
  const std::vector<std::string> arguments = {"import", "deck.tsv", "4"};
  PausedRun import = PausedRun::command(folder.path(), commandLine(folder, arguments, errors),
                                        FileOperation::Remove, "QUILLOW.1.TMP");
  ASSERT_TRUE(import.waitUntilPaused());
  ASSERT_TRUE(import.signal(SIGINT));
  const ChildEnd end = import.goOn();
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.commandStatus, 130);
  EXPECT_EQ(readFile(errors), "quillow: stopped by a signal; nothing done.\n");
  EXPECT_FALSE(folder.exists("RUSS4.DAT"));
  const Ran again = runQuillowBinary(folder, arguments);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS4.DAT", "deck.tsv"}));
}

// A SIGKILL (or a power cut) in the middle of an import --split --replace of five lists
// (list 2 written over, the others new), held at one of its steps: the note it left stops
// `lists` until a start of the program or a writing command has undone it; then the folder is
// exactly as before the import, and `lists` reads it.
TEST(ImportSignals, AKilledSplitIsUndoneByTheNextStartOrWritingCommand) {
  struct Step {
    const char* where;
    FileOperation kind;
    const char* name;
  };
  const Step steps[] = {
      {"before list 2 is replaced", FileOperation::RenameReplace, "RUSS2.DAT"},
      {"before list 3 is named", FileOperation::RenameNoReplace, "RUSS3.DAT"},
      {"with every list written, before the note goes", FileOperation::Remove, "QUILLOW.IMPORT"},
  };
  for (const Step& step : steps) {
    for (const bool byStart : {true, false}) {
      SCOPED_TRACE(std::string(step.where) + (byStart ? ", then a start" : ", then an import"));
      TempFolder folder;
      TempFolder streams;
      folder.write("RUSS2.DAT", kList3);
      folder.write("deck.tsv", deckOf(900));
      folder.write("one.tsv", deckOf(1));
      const std::vector<std::string> before = folder.names();
      const std::string errors = (streams.path() / "err").string();
      PausedRun import = PausedRun::command(
          folder.path(),
          commandLine(folder, {"import", "--split", "--replace", "deck.tsv", "1"}, errors),
          step.kind, step.name);
      ASSERT_TRUE(import.waitUntilPaused());
      import.kill();
      ASSERT_TRUE(folder.exists("QUILLOW.IMPORT"));
      EXPECT_TRUE(folder.exists("RUSS1.DAT"));  // a list the kill left
      const Ran refused = runQuillowBinary(folder, {"lists"});
      EXPECT_EQ(refused.status, 74);
      EXPECT_NE(refused.err.find("was stopped and is not yet undone"), std::string::npos)
          << refused.err;
      EXPECT_EQ(refused.out, "");
      std::vector<std::string> expected = before;
      if (byStart) {
        const TimedRun run = runWithTimeLimit(folder.path(), "{Esc}");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, ExitStatus::Normal) << run.message;
      } else {
        const Ran other = runQuillowBinary(folder, {"import", "one.tsv", "9"});
        EXPECT_EQ(other.status, 0) << other.err;
        expected.push_back("RUSS9.DAT");
        std::sort(expected.begin(), expected.end());
      }
      EXPECT_EQ(folder.names(), expected);
      EXPECT_EQ(folder.read("RUSS2.DAT"), kList3);
      const Ran listed = runQuillowBinary(folder, {"lists"});
      EXPECT_EQ(listed.status, 0) << listed.err;
      EXPECT_EQ(listed.out.rfind("2   2 pairs", 0), 0u) << listed.out;
    }
  }
}

}  // namespace
}  // namespace quillow::testing
