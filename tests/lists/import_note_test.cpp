// The note of an import: its text read back only whole, and the recovery that undoes a killed
// import by it, taking back only what the import itself wrote.
#include "wordlists/import_note.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "console/host_files.h"
#include "console_fixture.h"
#include "harness.h"
#include "wordlists/folder_recovery.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old,a,";
const std::string kImported2 = "imp,b,";
const std::string kImported4 = "imp,c,";

std::vector<NotedList> notedLists() {
  return {{"RUSS2.DAT", "QUILLOW.1.TMP", fingerprintOf(kOld), fingerprintOf(kImported2)},
          {"RUSS4.DAT", "", {}, fingerprintOf(kImported4)}};
}

TEST(ImportNote, TheTextReadsBackOnlyWhole) {
  const std::string text = importNoteText(notedLists());
  EXPECT_EQ(readImportNote(text), notedLists());
  // Every cut before the last line's end is not whole (without its line break it says all).
  for (std::size_t cut = 0; cut + 1 < text.size(); ++cut)
    EXPECT_EQ(readImportNote(text.substr(0, cut)), std::nullopt) << cut;
  EXPECT_EQ(readImportNote(text + "new\tRUSS5.DAT\t1\t2\n"), std::nullopt);
  EXPECT_EQ(readImportNote("Quillow import\nnew\tRUSS5.DAT\t1\t2\t3\nend\n"), std::nullopt);
  EXPECT_EQ(readImportNote("Quillow import\nend\n"), std::vector<NotedList>{});
}

// The folder a killed import left (its note, the copy of list 2's old bytes), list 2 and
// list 4 as the case has them (empty: absent): after the recovery, what each holds.
TEST(ImportNote, TheRecoveryTakesBackOnlyWhatTheImportWrote) {
  struct Case {
    const char* state;
    std::string list2, list4;
    std::string list2After, list4After;
  };
  const Case cases[] = {
      {"both lists written", kImported2, kImported4, kOld, ""},
      {"list 2 written, list 4 not yet", kImported2, "", kOld, ""},
      {"nothing written yet", kOld, "", kOld, ""},
      {"list 4 made by someone else since", kOld, "own,d,", kOld, "own,d,"},
      {"list 2 written by someone else since", "own,e,", kImported4, "own,e,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TempFolder folder;
    folder.write(kImportNoteName, importNoteText(notedLists()));
    folder.write("QUILLOW.1.TMP", kOld);
    folder.write("RUSS2.DAT", c.list2);
    if (!c.list4.empty()) folder.write("RUSS4.DAT", c.list4);
    recoverFolder(folder);
    EXPECT_EQ(folder.read("RUSS2.DAT"), c.list2After);
    EXPECT_EQ(folder.exists("RUSS4.DAT"), !c.list4After.empty());
    if (!c.list4After.empty()) {
      EXPECT_EQ(folder.read("RUSS4.DAT"), c.list4After);
    }
    // The note and the copy go, and so does the list 2's scratch file of the put back.
    const std::vector<std::string> left = folder.names();
    EXPECT_EQ(std::count(left.begin(), left.end(), kImportNoteName), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "QUILLOW.1.TMP"), 0);
    EXPECT_EQ(left.size(), c.list4After.empty() ? 1u : 2u);
  }
}

// A note whose text names files that no import makes, or that is no note at all, made by hand
// with the fingerprints of the files it names, so that a recovery that trusted it would act:
// it is set aside whole under a name of its own, with one line, and every file it names stays
// byte for byte.
TEST(ImportNote, ANoteThatNamesWhatNoImportMakesIsSetAsideUntouched) {
  const std::string record = "SQLite format 3 and the answers";
  TempFolder outside;
  outside.write("mine.txt", kOld);
  std::string longNumber(kMostImportNoteBytes, '0');
  longNumber += std::to_string(kImported2.size());
  const struct {
    const char* what;
    std::string note;
    const char* why;
  } cases[] = {
      {"a list as a copy",
       importNoteText({{"RUSS3.DAT", "RUSS2.DAT", fingerprintOf(kOld), fingerprintOf(kImported2)}}),
       "it names RUSS2.DAT, which no import writes"},
      {"the record as a new list", importNoteText({{"QUILLOW.DB", "", {}, fingerprintOf(record)}}),
       "it names QUILLOW.DB, which no import writes"},
      {"the lock as a new list", importNoteText({{kFolderLockName, "", {}, fingerprintOf("")}}),
       "it names QUILLOW.LCK, which no import writes"},
      {"the record as a copy",
       importNoteText(
           {{"RUSS3.DAT", "QUILLOW.DB", fingerprintOf(record), fingerprintOf(kImported2)}}),
       "it names QUILLOW.DB, which no import writes"},
      {"a file in another folder as a copy",
       importNoteText({{"RUSS3.DAT", (outside.path() / "mine.txt").string(), fingerprintOf(kOld),
                        fingerprintOf(kImported2)}}),
       "which no import writes"},
      {"text that is no note", "make me a list\n", "it does not read as the note of an import"},
      {"a note longer than any import writes",
       "Quillow import\nnew\tRUSS3.DAT\t" + longNumber + "\t" +
           std::to_string(fingerprintOf(kImported2).hash) + "\nend\n",
       "bytes, more than the note of an import ever does"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleFixture f;
    f.folder.write("RUSS2.DAT", kOld);
    f.folder.write("RUSS3.DAT", kImported2);
    f.folder.write("QUILLOW.DB", record);
    f.folder.write(kFolderLockName, "");
    f.folder.write(kImportNoteName, c.note);
    EXPECT_FALSE(importPending(f.console)) << "a reader is not stopped by it";
    const std::vector<std::string> notices = recoverListsFolder(f.console);
    EXPECT_EQ(f.folder.read("RUSS2.DAT"), kOld);
    EXPECT_EQ(f.folder.read("RUSS3.DAT"), kImported2);
    EXPECT_EQ(f.folder.read("QUILLOW.DB"), record);
    EXPECT_TRUE(f.folder.exists(kFolderLockName));
    EXPECT_EQ(outside.read("mine.txt"), kOld);
    EXPECT_FALSE(f.folder.exists(kImportNoteName));
    EXPECT_EQ(f.folder.read(setAsideNoteName(1)), c.note);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].find("Quillow set QUILLOW.IMPORT in " + f.folder.path().string() +
                              " aside as " + setAsideNoteName(1) + ": "),
              0u)
        << notices[0];
    EXPECT_NE(notices[0].find(c.why), std::string::npos) << notices[0];
    // No byte of a note larger than any import writes is read.
    if (c.note.size() > kMostImportNoteBytes) {
      EXPECT_EQ(f.files.logText().find("readAll " + std::string(kImportNoteName)),
                std::string::npos)
          << f.files.logText();
    }
  }
}

// A folder, a pipe, a dangling link or a link to a whole note at the note's name was never an
// import's note: it stops no reader, and the recovery gives it a name of its own (the link
// still the same link, the folder with what it holds), says so and touches nothing else.
TEST(ImportNote, WhatIsNoPlainFileAtTheNotesNameIsSetAsideAndStopsNoReader) {
  TempFolder outside;
  outside.write("note", importNoteText({{"RUSS4.DAT", "", {}, fingerprintOf(kImported4)}}));
  const fs::path note = kImportNoteName;
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* said;
  } cases[] = {
      {"a folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         writeFile(at / "inside", "kept");
       },
       "it is a folder, not the note of an import"},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       "it is a pipe, not the note of an import"},
      {"a dangling link", [](const fs::path& at) { fs::create_symlink("/nowhere/at/all", at); },
       "it is a symbolic link, not the note of an import"},
      {"a link to a note",
       [&](const fs::path& at) { fs::create_symlink(outside.path() / "note", at); },
       "it is a symbolic link, not the note of an import"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleFixture f;
    f.folder.write("RUSS4.DAT", kImported4);
    c.make(f.folder.path() / note);
    const fs::file_status before = fs::symlink_status(f.folder.path() / note);
    const fs::path linkTarget =
        fs::is_symlink(before) ? fs::read_symlink(f.folder.path() / note) : fs::path();
    EXPECT_FALSE(recoveryPending(f.console));
    const std::vector<std::string> notices = recoverListsFolder(f.console);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("QUILLOW.IMPORT"), std::string::npos);
    EXPECT_NE(notices[0].find(c.said), std::string::npos) << notices[0];
    const fs::path aside = f.folder.path() / setAsideNoteName(1);
    EXPECT_EQ(fs::symlink_status(aside).type(), before.type());
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.folder.path() / note)));
    if (fs::is_symlink(aside)) {
      EXPECT_EQ(fs::read_symlink(aside), linkTarget) << "the same link";
    }
    if (fs::is_directory(fs::symlink_status(aside))) {
      EXPECT_EQ(readFile(aside / "inside"), "kept");
    }
    EXPECT_EQ(f.folder.read("RUSS4.DAT"), kImported4);
    EXPECT_EQ(readFile(outside.path() / "note").substr(0, 14), "Quillow import");
  }
}

}  // namespace
}  // namespace quillow::testing
