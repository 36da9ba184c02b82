// The review record as the reading commands and the program meet it when it is not what it
// should be: readers never change it, whatever it is, and say in one line why they cannot read
// it; the program starts beside a record it cannot use, and sets a damaged one aside where the
// disk refuses hard links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "quillow_binary.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "terminal_tmux.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

const std::int64_t kAnswered = *parseIsoUtc("2027-01-05T10:20:00Z");

// The program with `arguments` in `folder`, killed after `seconds` (status -1 then).
Ran runWithin(const TempFolder& folder, const std::vector<std::string>& arguments, int seconds,
              const std::string& setting = "") {
  const TempFolder streams;
  const std::string outName = (streams.path() / "out").string();
  const std::string errName = (streams.path() / "err").string();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (!setting.empty()) ::putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv = {const_cast<char*>(QUILLOW_BINARY)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(QUILLOW_BINARY, argv.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  Ran ran;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ran.status = -1;
      ran.err = streams.read("err");
      return ran;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ran.out = streams.read("out");
  ran.err = streams.read("err");
  return ran;
}

void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A record of one answer, written by the program's own record.
void answeredRecord(const TempFolder& folder) {
  ReviewRecord record(folder.path().string(), RecordClock(kAnswered));
  ASSERT_TRUE(record.recordAnswer(
      AnswerEntry{kAnswered, CardKey{3, "one", "a"}, AnswerTest::Typed, true, Rating::Good}));
}

// What stands in the folder: each name with its kind and its bytes (a link's target).
std::map<std::string, std::string> folderState(const TempFolder& folder) {
  std::map<std::string, std::string> state;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name == "QUILLOW.LCK") continue;
    if (entry.is_symlink()) {
      state[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      state[name] = "file " + folder.read(name);
    } else if (entry.is_directory()) {
      state[name] = "folder";
    } else {
      state[name] = "other";
    }
  }
  return state;
}

struct RecordCase {
  const char* name;
  std::function<void(TempFolder&)> make;
  int status;       // of every reader
  const char* why;  // the reason their one line gives; empty for none
};

const std::string kCannotRead = "Quillow cannot read its review record QUILLOW.DB: ";

std::vector<RecordCase> recordCases() {
  std::vector<RecordCase> cases = {
      {"NewAndEmpty", [](TempFolder& f) { f.write(kRecordFileName, ""); }, 0, ""},
      {"Answered", [](TempFolder& f) { answeredRecord(f); }, 0, ""},
      {"Damaged", [](TempFolder& f) { f.write(kRecordFileName, std::string(6000, '\x55')); }, 74,
       "it is damaged; the next start of Quillow sets it aside and begins a new one."},
      {"AnotherProgramsDatabase",
       [](TempFolder& f) {
         runSql(f.path() / kRecordFileName,
                "CREATE TABLE notes (x); INSERT INTO notes VALUES (1);");
       },
       74, "it is a database of another program."},
      {"AnotherSchemaOfTheSameVersion",
       [](TempFolder& f) {
         runSql(f.path() / kRecordFileName,
                "CREATE TABLE card (id); CREATE TABLE answer (id); PRAGMA user_version = 1;");
       },
       74, "it is a database of another program."},
      {"ANamedPipe",
       [](TempFolder& f) { ASSERT_EQ(::mkfifo((f.path() / kRecordFileName).c_str(), 0600), 0); },
       74, "QUILLOW.DB is a named pipe, not a file; nothing was done with it."},
      {"AFolder", [](TempFolder& f) { fs::create_directory(f.path() / kRecordFileName); }, 74,
       "QUILLOW.DB is a folder, not a file; nothing was done with it."},
      {"ALink",
       [](TempFolder& f) {
         answeredRecord(f);
         fs::rename(f.path() / kRecordFileName, f.path() / "elsewhere.db");
         fs::create_symlink("elsewhere.db", f.path() / kRecordFileName);
       },
       74, "QUILLOW.DB is a symbolic link, not a file; nothing was done with it."},
      {"APipeForItsLog",
       [](TempFolder& f) {
         answeredRecord(f);
         ASSERT_EQ(::mkfifo((f.path() / "QUILLOW.DB-wal").c_str(), 0600), 0);
       },
       74, "QUILLOW.DB-wal is a named pipe, not a file; nothing was done with it."},
  };
  // A device (the null device, which reads as an empty file): only root can make one.
  if (::geteuid() == 0) {
    cases.push_back(
        {"ADevice",
         [](TempFolder& f) {
           ASSERT_EQ(::mknod((f.path() / kRecordFileName).c_str(), S_IFCHR | 0600, makedev(1, 3)),
                     0)
               << std::strerror(errno);
         },
         74, "QUILLOW.DB is a device, not a file; nothing was done with it."});
  }
  return cases;
}

// Four reading commands at once over each record: none blocks, none writes, migrates or sets
// aside anything (two that find it damaged leave it as it is, not one fresh record setting the
// other aside), and each says in one line why it cannot read, with status 74 and nothing on
// its standard output.
TEST(RecordReading, ReadersLeaveEveryRecordAsItIsAndSayWhyTheyCannotReadIt) {
  const std::vector<std::vector<std::string>> readers = {
      {"due"}, {"due", "--all"}, {"history"}, {"progress"}};
  for (const RecordCase& c : recordCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.write("RUSS3.DAT", "one,a,two,b,");
    c.make(folder);
    if (HasFatalFailure()) return;
    const auto before = folderState(folder);
    std::vector<Ran> ran(readers.size());
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < readers.size(); ++k)
      threads.emplace_back([&, k] { ran[k] = runWithin(folder, readers[k], 20); });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t k = 0; k < readers.size(); ++k) {
      EXPECT_EQ(ran[k].status, c.status) << readers[k][0] << ": " << ran[k].err;
      if (c.status == 0) {
        EXPECT_EQ(ran[k].err, "") << readers[k][0];
      } else {
        EXPECT_EQ(ran[k].err, kCannotRead + c.why + "\n") << readers[k][0];
        EXPECT_EQ(ran[k].out, "") << readers[k][0];
      }
    }
    EXPECT_TRUE(folderState(folder) == before) << "a reader changed the folder";
  }
}

// A record held alone by another program for longer than a reader waits (a rollback journal's
// write), is one line and status 74, never an answer from a file caught in the middle.
TEST(RecordReading, ARecordHeldByAnotherProgramIsOneLineAndStatus74) {
  TempFolder folder;
  answeredRecord(folder);
  if (HasFatalFailure()) return;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() / kRecordFileName).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
      SQLITE_OK)
      << sqlite3_errmsg(db);
  for (const char* command : {"due", "progress"}) {
    const Ran ran = runWithin(folder, {command}, 30);
    EXPECT_EQ(ran.status, 74) << command << ": " << ran.err;
    EXPECT_EQ(ran.err, kCannotRead + "another program holds it.\n") << command;
    EXPECT_EQ(ran.out, "") << command;
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const Ran after = runWithin(folder, {"history"}, 30);
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(std::count(after.out.begin(), after.out.end(), '\n'), 2) << after.out;
}

// The program in a terminal over a record it cannot use starts at once, runs without it, says
// why in one line as it ends, and leaves the name exactly as it was.
TEST(RecordReading, TheProgramStartsBesideARecordItCannotUseAndLeavesItAlone) {
  for (const RecordCase& c : recordCases()) {
    const std::string name = c.name;
    if (name == "NewAndEmpty" || name == "Answered" || name == "Damaged") continue;
    SCOPED_TRACE(name);
    TempFolder folder;
    c.make(folder);
    if (HasFatalFailure()) return;
    const auto before = folderState(folder);
    TmuxSession tmux(withExitMarker(terminalProgramCommand(folder)), 250, 30);
    ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
    tmux.sendKeys("Enter");
    ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
    tmux.sendKeys("Escape");
    ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
    std::string said = std::string(c.why);
    if (name == "AnotherProgramsDatabase" || name == "AnotherSchemaOfTheSameVersion")
      said = "it is a database of another program; nothing was done with it.";
    EXPECT_NE(tmux.screen().find("Quillow cannot use its review record QUILLOW.DB: " + said),
              std::string::npos)
        << tmux.screen();
    EXPECT_TRUE(folderState(folder) == before) << "the program changed the folder";
  }
}

// Where the disk refuses hard links (vfat, exFAT, a hard-link policy), the program still sets
// a damaged record aside, by the rename that never replaces a name, and starts a fresh one.
TEST(RecordReading, ADamagedRecordIsSetAsideWhereHardLinksAreRefused) {
  TempFolder folder;
  const std::string damaged(6000, '\x55');
  folder.write(kRecordFileName, damaged);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string settings =
      std::string("LD_PRELOAD=") + QUILLOW_NO_HARD_LINKS_SHIM +
      " ASAN_OPTIONS=" + shellQuoted(std::string(asan ? asan : "") + ":verify_asan_link_order=0") +
      " QUILLOW_NOW=2027-01-05T10:20:00Z ";
  TmuxSession tmux(withExitMarker("cd " + shellQuoted(folder.path().string()) + " && " +
                                  terminalProgram(settings)),
                   250, 30);
  ASSERT_TRUE(tmux.waitFor("Press <Enter> to begin.")) << tmux.screen();
  tmux.sendKeys("Enter");
  ASSERT_TRUE(tmux.waitFor("<2> do file management?")) << tmux.screen();
  tmux.sendKeys("Escape");
  ASSERT_TRUE(tmux.waitFor(kExitMarker + "0")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("set it aside as QUILLOW-DAMAGED-20270105T102000Z.DB"),
            std::string::npos)
      << tmux.screen();
  ASSERT_TRUE(folder.exists("QUILLOW-DAMAGED-20270105T102000Z.DB"));
  EXPECT_TRUE(folder.read("QUILLOW-DAMAGED-20270105T102000Z.DB") == damaged);
  const Ran history = runWithin(folder, {"history"}, 30);
  EXPECT_EQ(history.status, 0) << history.err;
}

// A record clock that cannot be read is refused in one line naming it, whatever the command,
// before anything is read or written; one that can be read is taken.
TEST(RecordReading, AClockThatCannotBeReadIsRefusedInOneLine) {
  TempFolder folder;
  for (const char* now : {"2027-02-31T10:20:00Z", "soon", "9223372036854775807", ""}) {
    for (const char* command : {"due", "lists", "review"}) {
      const Ran ran = runWithin(folder, {command}, 20, std::string("QUILLOW_NOW=") + now);
      EXPECT_EQ(ran.status, 64) << command << " " << now << ": " << ran.err;
      EXPECT_EQ(ran.err.rfind(std::string("quillow: QUILLOW_NOW=\"") + now + "\" is no time", 0),
                0u)
          << ran.err;
      EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
    }
  }
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
  const Ran taken = runWithin(folder, {"due"}, 20, "QUILLOW_NOW=2027-01-05T10:20:00Z");
  EXPECT_EQ(taken.status, 0) << taken.err;
}

}  // namespace
}  // namespace quillow::testing
