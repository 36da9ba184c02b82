// Every file operation of an import failed in turn: no list of the import and no scratch file
// is left behind, and a list that was there keeps its bytes, even one that the import had
// already written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "case_names.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/fault_injecting_files.h"
#include "console/host_files.h"
#include "console_fixture.h"
#include "exchange/list_commands.h"
#include "frontends/headless_display.h"
#include "harness.h"
#include "reviews/scheduled_pairs.h"

namespace quillow {
namespace {

using testing::HeadlessConsole;
using testing::TempFolder;

struct ImportRun {
  CommandStatus status = CommandStatus::Done;
  std::string report;
};

struct FaultCase {
  const char* name;
  const char* number;
  bool replace;
  bool split;
  int rows;
};

// The folder before the run: the deck, and list 3 with its old bytes.
void prepare(const TempFolder& folder, int rows) {
  for (const std::string& name : folder.names()) std::filesystem::remove(folder.path() / name);
  std::string deck;
  for (int k = 0; k < rows; ++k) deck += "word\tслово\n";
  folder.write("deck.tsv", deck);
  folder.write("RUSS3.DAT", "old,o\x93\x86,");
}

ImportRun runImport(const TempFolder& folder, FaultInjectingFiles& files, const FaultCase& c) {
  HeadlessConsole headless(files, 0);
  ImportRequest request;
  request.file = (folder.path() / "deck.tsv").string();
  request.numberText = c.number;
  request.replace = c.replace;
  request.split = c.split;
  std::ostringstream report;
  ImportRun run;
  run.status = importDeck(headless.console, request, report, scheduledPairsOf);
  run.report = report.str();
  return run;
}

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ImportFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ImportFaults, AFailedOperationLeavesTheFolderAsItWas) {
  const FaultCase& c = GetParam();
  TempFolder folder;
  PosixHostFiles host(folder.path().string());
  FaultInjectingFiles files(host);
  prepare(folder, c.rows);
  const std::vector<std::string> before = folder.names();
  ASSERT_EQ(runImport(folder, files, c).status, CommandStatus::Done);
  const std::vector<std::string> after = folder.names();
  const std::size_t operations = files.operationCount();
  ASSERT_GT(operations, 5u);
  std::size_t failedRuns = 0;
  for (std::size_t n = 1; n <= operations; ++n) {
    for (const int hostError : {ENOSPC, EIO}) {
      prepare(folder, c.rows);
      files.reset();
      files.failOperation(n, hostError);
      const ImportRun run = runImport(folder, files, c);
      const std::string where =
          std::string(c.name) + ", operation " + std::to_string(n) + " failing: " + run.report;
      if (run.status == CommandStatus::Done) {
        // Past the commit (the note's removal), a copy of RUSS3.DAT's old bytes that the disk
        // would not remove is a stale scratch file, which the next recovery removes.
        for (const std::string& name : folder.names()) {
          if (std::find(after.begin(), after.end(), name) != after.end()) continue;
          EXPECT_TRUE(name.starts_with("QUILLOW.") && name.ends_with(".TMP")) << where << name;
          EXPECT_EQ(folder.read(name), "old,o\x93\x86,") << where << name;
        }
        recoverFolder(folder);
        EXPECT_EQ(folder.names(), after) << where;
        continue;
      }
      ++failedRuns;
      EXPECT_EQ(run.status, CommandStatus::FileError) << where;
      EXPECT_EQ(folder.names(), before) << where;  // no new list, no scratch file
      EXPECT_EQ(folder.read("RUSS3.DAT"), "old,o\x93\x86,") << where;
      EXPECT_EQ(run.report.find("could not be put back"), std::string::npos) << where;
    }
  }
  EXPECT_GT(failedRuns, operations);  // most operations matter
}

INSTANTIATE_TEST_SUITE_P(Table, ImportFaults,
                         ::testing::Values(FaultCase{"new list", "5", false, false, 3},
                                           FaultCase{"replaced list", "3", true, false, 3},
                                           FaultCase{"split into three", "5", false, true, 450},
                                           // List 3 is written over before lists 4 and 5.
                                           FaultCase{"split over a list", "3", true, true, 450}),
                         testing::caseName<FaultCase>);

}  // namespace
}  // namespace quillow
