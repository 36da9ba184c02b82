// States a crash leaves that the crash check found, kept: the next start in a folder that a crash
// left with part of an append (or its note) makes the list as before that record or keeps it
// whole, and cuts back nothing but a list.
#include <gtest/gtest.h>

#include "console/file_services.h"
#include "swept_list.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// States the check found before appends were noted, kept: the program started in a folder
// that a crash left with part of a record (or a note) is as before that record, or keeps
// the whole record.
TEST(CrashStates, TheNextStartUndoesPartOfAnAppendAndKeepsAWholeOne) {
  const std::string list = kSweptList2;
  const std::string record = "cat,\x81o\x86,";
  const std::string note = "russ2.dat\n" + std::to_string(list.size()) + "\n8\n" + record;
  struct Case {
    const char* crash;
    std::string listAfterCrash;
    std::string noteLeft;
    std::string listAtStart;
  };
  const Case cases[] = {
      {"after 1 byte of the record", list + "c", note, list},
      {"after 5 bytes of the record", list + record.substr(0, 5), note, list},
      {"after 7 of its 8 bytes", list + record.substr(0, 7), note, list},
      {"after the whole record, before the note went", list + record, note, list + record},
      {"before the record, the note whole", list, note, list},
      {"while the note was written", list, note.substr(0, 14), list},
      {"with the note cut inside its record", list + "c", note.substr(0, note.size() - 2),
       list + "c"},
      {"after the record, of another list", list + "c", "RUSS1.DAT\n14\n8\n" + record, list + "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crash);
    TempFolder folder;
    folder.write("russ2.dat", c.listAfterCrash);
    folder.write("RUSS1.DAT", "one,o,");
    folder.write("QUILLOW.1.ADD", c.noteLeft);
    TesterRun restart(folder);
    EXPECT_EQ(restart.run("{Esc}"), ExitStatus::Normal) << restart.message();
    EXPECT_EQ(folder.read("russ2.dat"), c.listAtStart);
    EXPECT_EQ(folder.read("RUSS1.DAT"), "one,o,");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS1.DAT", "russ2.dat"}));
  }
}

// Notes of appends that no append made, naming what is no list (the record, a file of another
// folder) with bytes that fit it, or larger than any append's note: the start cuts nothing.
TEST(CrashStates, TheNextStartCutsBackOnlyAList) {
  TempFolder outside;
  const std::string record = "SQLite format 3 and every answer";
  outside.write("mine.txt", record);
  const std::string mine = (outside.path() / "mine.txt").string();
  const auto noteOf = [&](const std::string& file) {
    return file + "\n10\n" + std::to_string(record.size() - 10 + 1) + "\n" + record.substr(10) +
           "!";
  };
  const struct {
    const char* what;
    std::string note;
  } cases[] = {
      {"the record", noteOf("QUILLOW.DB")},
      {"a file of another folder", noteOf(mine)},
      {"a list, in a note longer than any append's",
       "RUSS1.DAT\n1\n" + std::to_string(kMostAppendNoteBytes + 5) + "\nne,o," +
           std::string(kMostAppendNoteBytes, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.write("QUILLOW.DB", record);
    folder.write("RUSS1.DAT", "one,o,");
    folder.write("QUILLOW.1.ADD", c.note);
    TesterRun restart(folder);
    EXPECT_EQ(restart.run("{Esc}"), ExitStatus::Normal) << restart.message();
    EXPECT_EQ(folder.read("QUILLOW.DB"), record);
    EXPECT_EQ(outside.read("mine.txt"), record);
    EXPECT_EQ(folder.read("RUSS1.DAT"), "one,o,");
    EXPECT_FALSE(folder.exists("QUILLOW.1.ADD"));
  }
}

}  // namespace
}  // namespace quillow::testing
