// The note of an import: its text read back only whole, and the recovery that undoes a killed
// import by it, taking back only what the import itself wrote.
#include "wordlists/import_note.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "harness.h"

namespace quillow::testing {
namespace {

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

// A link of the note's name was no import's: it is left alone, and so is everything else.
TEST(ImportNote, ALinkOfTheNotesNameIsLeftAlone) {
  TempFolder folder;
  TempFolder outside;
  outside.write("note", importNoteText(notedLists()));
  std::filesystem::create_symlink(outside.path() / "note", folder.path() / kImportNoteName);
  folder.write("RUSS4.DAT", kImported4);
  recoverFolder(folder);
  EXPECT_EQ(folder.read("RUSS4.DAT"), kImported4);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / kImportNoteName));
}

}  // namespace
}  // namespace quillow::testing
