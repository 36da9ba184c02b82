// Imports refused or failed inside the test's process: a deck beyond the largest an import reads
// refused before it is read, the list a failed split could not write named, and a note's name
// that cannot be set aside named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/fault_injecting_files.h"
#include "console_fixture.h"
#include "exchange/list_commands.h"
#include "reviews/scheduled_pairs.h"
#include "wordlists/import_note.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDeck = "house\tдом\ncat\tкот\n";

TEST(ImportLimits, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
  ConsoleFixture f;
  const fs::path deck = f.folder.path() / "huge.tsv";
  { std::ofstream(deck).put('x'); }
  fs::resize_file(deck, kMostImportBytes + 1);  // sparse: no disk taken
  ImportRequest request;
  request.file = deck.string();
  request.shownName = "huge.tsv";
  request.numberText = "1";
  request.split = true;
  std::ostringstream report;
  EXPECT_EQ(importDeck(f.console, request, report, scheduledPairsOf),
            CommandStatus::NothingWritten);
  EXPECT_EQ(report.str(), "quillow: huge.tsv is refused: its " +
                              std::to_string(kMostImportBytes + 1) + " bytes are more than the " +
                              std::to_string(kMostImportBytes) +
                              " an import reads (999 lists of 200 pairs); nothing written.\n");
  EXPECT_EQ(f.files.operationCount(FileOperation::ReadAll), 0u) << f.files.logText();
  EXPECT_EQ(f.folder.names(), std::vector<std::string>{"huge.tsv"});
}

// An import --split whose second list cannot be written names that list, with the real
// reason, and leaves none of its lists.
TEST(FolderRecovery, AFailedImportNamesTheListThatFailed) {
  TempFolder folder;
  std::string deck;
  for (int k = 0; k < 450; ++k)
    deck += "w" + std::string(1, static_cast<char>('a' + k % 26)) +
            std::string(1, static_cast<char>('a' + k / 26)) + "\tдом\n";
  folder.write("deck.tsv", deck);
  PosixHostFiles posix(folder.path().string());
  FaultInjectingFiles files(posix);
  // The import's note takes its name first, then RUSS1.DAT, then RUSS2.DAT.
  files.failOperation(FileOperation::RenameNoReplace, 3, ENOSPC);
  HeadlessConsole headless(files, 0);
  ImportRequest request;
  request.file = (folder.path() / "deck.tsv").string();
  request.numberText = "1";
  request.split = true;
  std::ostringstream report;
  EXPECT_EQ(importDeck(headless.console, request, report, scheduledPairsOf),
            CommandStatus::FileError);
  EXPECT_EQ(report.str(), "quillow: cannot write RUSS2.DAT in " + folder.path().string() +
                              ": the disk is full; nothing written.\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"deck.tsv"});
}

// A folder of the note's name that cannot be set aside: the recovery says what to remove, and
// the import names the note's name and what stands there, not a list.
TEST(FolderRecovery, ANoteNameThatCannotBeSetAsideIsNamedByTheImport) {
  TempFolder folder;
  folder.write("deck.tsv", kDeck);
  fs::create_directory(folder.path() / kImportNoteName);
  PosixHostFiles posix(folder.path().string());
  FaultInjectingFiles files(posix);
  files.failNext(FileOperation::RenameNoReplace, EACCES);  // the setting aside
  HeadlessConsole headless(files, 0);
  ImportRequest request;
  request.file = (folder.path() / "deck.tsv").string();
  request.numberText = "5";
  std::ostringstream report;
  EXPECT_EQ(importDeck(headless.console, request, report, scheduledPairsOf),
            CommandStatus::FileError);
  const std::string dir = folder.path().string();
  EXPECT_EQ(report.str(), "Quillow left QUILLOW.IMPORT in " + dir +
                              " alone: it is a folder, not the note of an import; it cannot be "
                              "set aside (Permission denied): remove it.\n"
                              "quillow: cannot write QUILLOW.IMPORT (a folder that is no import's "
                              "note) in " +
                              dir + ": the name is taken; nothing written.\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"QUILLOW.IMPORT", "deck.tsv"}));
}

}  // namespace
}  // namespace quillow::testing
