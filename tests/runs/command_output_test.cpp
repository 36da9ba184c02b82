// Every command's standard output as the real program meets it: /dev/full, a full disk, a closed
// stream and a pipe whose reader has gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "quillow_binary.h"
#include "record/record_time.h"
#include "record/review_record.h"
#include "small_disk.h"

namespace quillow::testing {
namespace {

const std::int64_t kAnswered = *parseIsoUtc("2027-01-05T10:20:00Z");

// List 3 with two pairs, and a record of one answer to its first pair: every command has
// something to print.
void fillFolder(TempFolder& folder) {
  folder.write("RUSS3.DAT", "one,a,two,b,");
  ReviewRecord record(folder.path().string(), RecordClock(kAnswered));
  ASSERT_TRUE(record.recordAnswer(
      AnswerEntry{kAnswered, CardKey{3, "one", "a"}, AnswerTest::Typed, true, Rating::Good}));
}

struct OutputCase {
  const char* name;
  const char* arguments;
};

const OutputCase kCommands[] = {
    {"lists", "lists"},       {"due", "due --all"},   {"history", "history"},
    {"progress", "progress"}, {"export", "export 3"}, {"help", "--help"},
    {"version", "--version"},
};

std::size_t linesOf(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// To /dev/full, to a closed standard output and to a file on a full disk, each command ends
// with status 74 and the one line that says so, and writes nothing else on standard error.
TEST(CommandOutput, EveryCommandFailsLoudlyWhenItsOutputCannotBeWritten) {
  SmallDisk disk("size=256k,mode=0755");
  SKIP_UNLESS_MOUNTED(disk);
  TempFolder& folder = disk.folder();
  fillFolder(folder);
  if (HasFatalFailure()) return;
  const TempFolder elsewhere;
  // Each command's whole output once, to see that there is one to lose.
  for (const OutputCase& c : kCommands) {
    const Ran plain = runQuillowInShell(folder, "QUILLOW_NOW=2027-01-09T00:00:00Z", c.arguments,
                                        "> '" + (elsewhere.path() / c.name).string() + "'");
    ASSERT_EQ(plain.status, 0) << c.name << ": " << plain.err;
    ASSERT_FALSE(elsewhere.read(c.name).empty()) << c.name;
  }
  disk.fill();
  const std::string said = "quillow: cannot write to the standard output (full, or closed).\n";
  for (const OutputCase& c : kCommands) {
    for (const std::string& redirect :
         {std::string("> /dev/full"), std::string(">&-"), std::string("> out.tsv")}) {
      const Ran ran =
          runQuillowInShell(folder, "QUILLOW_NOW=2027-01-09T00:00:00Z", c.arguments, redirect);
      EXPECT_EQ(ran.status, 74) << c.name << " " << redirect << ": " << ran.err;
      EXPECT_EQ(linesOf(ran.err), 1u) << c.name << " " << redirect << ": " << ran.err;
      if (std::string(c.name) != "export") {
        EXPECT_EQ(ran.err, said) << c.name << " " << redirect;
      }
    }
  }
}

// A pipe whose reader has gone ends the command by SIGPIPE, as it ends any program that writes
// to it: no line, no status of its own.
TEST(CommandOutput, APipeWithoutAReaderKeepsItsSignal) {
  TempFolder folder;
  fillFolder(folder);
  if (HasFatalFailure()) return;
  for (const OutputCase& c : kCommands) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
      ::signal(SIGPIPE, SIG_DFL);
      ::dup2(ends[1], 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execl("/bin/sh", "sh", "-c",
              (std::string("exec '") + QUILLOW_BINARY + "' " + c.arguments).c_str(), nullptr);
      ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name << " ended with status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGPIPE) << c.name;
  }
}

}  // namespace
}  // namespace quillow::testing
