// Crash states of every workflow that writes: every moment of its file operations, every state
// a crash there may leave, the program started again in it. And the check's own test: broken
// writers it must catch.
#include "crash_check.h"

#include <gtest/gtest.h>

#include <iostream>

#include "case_names.h"
#include "console/forwarding_files.h"
#include "doc_figures.h"
#include "sweep_workflows.h"
#include "tester_harness.h"

namespace quillow::testing {
namespace {

// What the check of a workflow counts, as the table in docs/ROBUSTNESS.md gives it.
struct CrashFigures {
  std::size_t moments = 0;
  std::size_t states = 0;
  std::size_t started = 0;    // different states started
  std::size_t nextEdits = 0;  // with a scratch file left, edited again
};

// The table of workflows that write a list; a new one is one line here.
struct WritingWorkflow {
  const char* name;
  Workflow (*make)();
  CrashFigures figures;
};
const WritingWorkflow kWritingWorkflows[] = {
    {"NewList", newListWorkflow, {21, 88, 65, 0}},
    {"TakenNameErased", takenNameErasedWorkflow, {13, 81, 59, 0}},
    {"TakenNameChosenAgain", takenNameEscWorkflow, {4, 7, 2, 0}},
    {"Adding", addingWorkflow, {17, 83, 65, 0}},
    {"AddingToACutShortList", addingToACutShortListWorkflow, {25, 113, 85, 0}},
    {"Editing", editingWorkflow, {6, 37, 30, 0}},
    {"EditingALinkedList", editingALinkedListWorkflow, {6, 37, 30, 0}},
    {"EditingAListOfTwoNames", editingAListOfTwoNamesWorkflow, {11, 77, 64, 0}},
    {"ImportingANewList", importingANewListWorkflow, {13, 110, 93, 0}},
    {"ImportingOverAList", importingOverAListWorkflow, {18, 176, 148, 0}},
    {"ImportStoppedBySignal", importStoppedBySignalWorkflow, {22, 207, 161, 0}},
    {"ImportingASplitOverAList", importingASplitOverAListWorkflow, {28, 1840, 1796, 0}},
    {"UndoingAKilledSplit", undoingAKilledSplitWorkflow, {12, 29, 16, 0}},
};

void checkAndReport(const WritingWorkflow& writing) {
  const Workflow workflow = writing.make();
  const CrashCheck check = checkCrashStates(workflow);
  std::cout << "crash states, " << workflow.name << ": " << check.moments << " moments, "
            << check.states << " states, " << check.started << " started, " << check.nextEdits
            << " with a scratch file left edited again\n";
  EXPECT_EQ(check.faultyStates, 0u) << workflow.name;
  for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
  EXPECT_GE(check.started * 2, check.moments) << "the check saw few states";
  EXPECT_EQ(check.moments, writing.figures.moments) << workflow.name;
  EXPECT_EQ(check.states, writing.figures.states) << workflow.name;
  EXPECT_EQ(check.started, writing.figures.started) << workflow.name;
  EXPECT_EQ(check.nextEdits, writing.figures.nextEdits) << workflow.name;
}

void PrintTo(const WritingWorkflow& workflow, std::ostream* out) { *out << workflow.name; }

class CrashStates : public ::testing::TestWithParam<WritingWorkflow> {};

TEST_P(CrashStates, EveryStateACrashLeavesKeepsTheLists) { checkAndReport(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Workflows, CrashStates, ::testing::ValuesIn(kWritingWorkflows),
                         testing::caseName<WritingWorkflow>);

// The doc's table of crash states gives the figures the cases above assert.
TEST(RobustnessDoc, GivesTheCrashStatesFigures) {
  std::vector<MeasuredRow> rows;
  for (const WritingWorkflow& writing : kWritingWorkflows) {
    const CrashFigures& f = writing.figures;
    rows.push_back({writing.make().name,
                    {static_cast<long>(f.moments), static_cast<long>(f.states),
                     static_cast<long>(f.started), static_cast<long>(f.nextEdits)}});
  }
  expectTableHolds(docTable("ROBUSTNESS.md",
                            "| workflow | what it does | moments | states | different states "
                            "started | with a scratch file, edited again |",
                            2),
                   rows);
}

// Writers broken on purpose, each in one way the check must see.

// Pushes nothing to the disk: a confirmed pair may be lost.
class NoFlush : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  int flush(int) override { return 0; }
};

// Renames before it flushes: a file's flush is put off until after the next rename, which
// may then be kept with the file's bytes lost.
class RenameBeforeFlush : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  int flush(int) override { return 0; }
  int renameReplace(const std::string& from, const std::string& to) override {
    const int result = inner().renameReplace(from, to);
    int handle = -1;
    if (result != 0 || inner().open(to, HostOpenMode::Read, handle) != 0) return result;
    inner().flush(handle);
    inner().close(handle);
    return 0;
  }
};

// Never pushes a folder: a new list's name, or the removal of a rewrite's copy, may be lost.
class NoFolderFlush : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  int flushFolder(const std::string&) override { return 0; }
};

// Pushes no folder after a removal (as the program did): a removal may be lost.
class NoFolderFlushAfterRemoval : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  int remove(const std::string& name) override {
    removed_ = true;
    return inner().remove(name);
  }
  int flushFolder(const std::string& name) override {
    const bool skip = removed_;
    removed_ = false;
    return skip ? 0 : inner().flushFolder(name);
  }

 private:
  bool removed_ = false;
};

// Appends with no note on the disk (what the program did before the note): a crash may
// leave half a record. The note's operations are taken here and never reach the disk.
class NoAppendNote : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  int open(const std::string& name, HostOpenMode mode, int& handle) override {
    if (!isNote(name)) return inner().open(name, mode, handle);
    handle = kNoteHandle;
    return 0;
  }
  int write(int handle, std::string_view bytes) override {
    return handle == kNoteHandle ? 0 : inner().write(handle, bytes);
  }
  int flush(int handle) override { return handle == kNoteHandle ? 0 : inner().flush(handle); }
  int close(int handle) override { return handle == kNoteHandle ? 0 : inner().close(handle); }
  int remove(const std::string& name) override { return isNote(name) ? 0 : inner().remove(name); }
  int flushFolder(const std::string& name) override {
    return isNote(name) ? 0 : inner().flushFolder(name);
  }

 private:
  static constexpr int kNoteHandle = 1 << 20;
  static bool isNote(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ADD") == 0;
  }
};

// An import without its note (what the importer did before it): a kill in the middle of a
// split leaves the lists written so far. The note's scratch file is removed instead of named,
// and the note's removal is taken here.
class NoImportNote : public ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  int renameNoReplace(const std::string& from, const std::string& to) override {
    return isNote(to) ? inner().remove(from) : inner().renameNoReplace(from, to);
  }
  int remove(const std::string& name) override { return isNote(name) ? 0 : inner().remove(name); }

 private:
  static bool isNote(const std::string& name) { return name.ends_with("QUILLOW.IMPORT"); }
};

template <typename Broken>
BrokenWriter broken() {
  return [](HostFiles& recorded) { return std::make_unique<Broken>(recorded); };
}

TEST(CrashStates, TheCheckCatchesBrokenWriters) {
  struct Case {
    const char* writer;
    Workflow (*make)();
    BrokenWriter wrap;
    const char* found;  // a problem the check must name
  };
  const Case cases[] = {
      {"an append not pushed to the disk", addingWorkflow, broken<NoFlush>(),
       "russ2.dat holds what it may not"},
      {"an edit renamed before it is flushed", editingWorkflow, broken<RenameBeforeFlush>(),
       "RUSS1.DAT holds what it may not"},
      {"a new list's folder never flushed", newListWorkflow, broken<NoFolderFlush>(),
       "RUSS5.DAT is missing"},
      {"an edit of a list of two names, folder never flushed", editingAListOfTwoNamesWorkflow,
       broken<NoFolderFlush>(), "RUSS1.DAT holds what it may not"},
      {"an edit of a list of two names, its copy's removal not pushed",
       editingAListOfTwoNamesWorkflow, broken<NoFolderFlushAfterRemoval>(),
       "RUSS1.DAT holds what it may not"},
      {"an append without its note", addingWorkflow, broken<NoAppendNote>(),
       "russ2.dat ends in half a record"},
      {"a new list's records without their note", newListWorkflow, broken<NoAppendNote>(),
       "RUSS5.DAT ends in half a record"},
      {"a split import without its note", importingASplitOverAListWorkflow, broken<NoImportNote>(),
       "the lists are neither all as before nor all imported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    const CrashCheck check = checkCrashStates(c.make(), c.wrap, 40);
    EXPECT_GT(check.faultyStates, 0u);
    std::string problems;
    for (const std::string& problem : check.problems) problems += problem + "; ";
    EXPECT_EQ(check.problems.count(c.found), 1u) << problems;
  }
}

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
