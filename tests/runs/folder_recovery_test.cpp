// What stopped writes leave, settled under the folder's lock before anything is written: a
// rewrite's copy only over the list it was made for, any number of stale scratch files, a
// killed import's note by `review` too, and what is no note at the note's name set aside; two
// files for one list named, never one chosen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "harness.h"
#include "quillow_binary.h"
#include "timed_run.h"
#include "wordlists/import_note.h"
#include "wordlists/list_rewrite.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

const std::string kCopy = std::string("RUSS1.DAT") + kRewriteBackupSuffix;
const std::string kDeck = "house\tдом\ncat\tкот\n";

// A copy left by a stopped in-place rewrite of a list that has one name since (its second
// name removed): a later import --replace goes over the list by a rename, and neither it nor
// the next start may put the old copy back over the import.
TEST(FolderRecovery, AnOutOfDateCopyNeverUndoesALaterImport) {
  TempFolder folder;
  folder.write("RUSS1.DAT", "one,a,tw");  // as the stopped write left it
  folder.write(kCopy, "one,a,two,b,");
  folder.write("deck.tsv", kDeck);
  const Ran import = runQuillowBinary(folder, {"import", "--replace", "deck.tsv", "1"});
  ASSERT_EQ(import.status, 0) << import.err;
  const std::string imported = folder.read("RUSS1.DAT");
  EXPECT_EQ(imported.substr(0, 6), "house,");
  const TimedRun start = runWithTimeLimit(folder.path(), "{Enter}{Esc}");
  ASSERT_TRUE(start.finished);
  EXPECT_EQ(folder.read("RUSS1.DAT"), imported);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS1.DAT", "deck.tsv"}));
}

// A killed import's note makes the readers wait for a start; `review` is the program's own
// start, and settles the folder as one: the list written over is its old self again.
TEST(FolderRecovery, ReviewSettlesAKilledImportAsAStartDoes) {
  TempFolder folder;
  const std::string old = "old,pAPA,";
  const std::string imported = "imp,pAPA,";
  folder.write("RUSS2.DAT", imported);
  folder.write("QUILLOW.1.TMP", old);
  folder.write(kImportNoteName, importNoteText({{"RUSS2.DAT", "QUILLOW.1.TMP", fingerprintOf(old),
                                                 fingerprintOf(imported)}}));
  const Ran refused = runQuillowBinary(folder, {"lists"});
  EXPECT_EQ(refused.status, 74) << refused.err;
  EXPECT_NE(refused.err.find("not yet undone"), std::string::npos) << refused.err;
  const Ran review = runQuillowBinary(folder, {"review"});
  EXPECT_EQ(review.status, 0) << review.err;
  EXPECT_NE(review.out.find("Nothing is due"), std::string::npos) << review.out;
  EXPECT_EQ(folder.read("RUSS2.DAT"), old);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS2.DAT"});
  EXPECT_EQ(runQuillowBinary(folder, {"lists"}).status, 0);
}

// A folder or a link at the note's name: the readers go on, and an import sets it aside with
// one line naming it and writes its list.
TEST(FolderRecovery, AFileOfTheNotesNameThatIsNoNoteBlocksNeitherReadersNorAnImport) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to a file" : "a folder");
    TempFolder folder;
    TempFolder outside;
    outside.write("notes.txt", "my own notes");
    folder.write("RUSS1.DAT", "cat,KOT,");
    folder.write("deck.tsv", kDeck);
    const fs::path note = folder.path() / kImportNoteName;
    if (link) {
      fs::create_symlink(outside.path() / "notes.txt", note);
    } else {
      fs::create_directory(note);
    }
    const Ran lists = runQuillowBinary(folder, {"lists"});
    EXPECT_EQ(lists.status, 0) << lists.err;
    EXPECT_NE(lists.out.find("1   1 pair"), std::string::npos) << lists.out;
    const Ran import = runQuillowBinary(folder, {"import", "deck.tsv", "5"});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_NE(
        import.err.find("Quillow set QUILLOW.IMPORT in " + folder.path().string() + " aside as " +
                        setAsideNoteName(1) + ": it is " + (link ? "a symbolic link" : "a folder")),
        std::string::npos)
        << import.err;
    EXPECT_EQ(folder.read("RUSS5.DAT").substr(0, 6), "house,");
    EXPECT_EQ(outside.read("notes.txt"), "my own notes");
    EXPECT_EQ(fs::is_symlink(folder.path() / setAsideNoteName(1)), link);
  }
}

// A copy of a list that still has its two names is what the stopped write replaced: the import
// puts it back first (as a start would), then writes, so both names see the import.
TEST(FolderRecovery, AnImportFirstPutsBackWhatAStoppedRewriteReplaced) {
  TempFolder folder;
  TempFolder shared;
  folder.write("RUSS1.DAT", "one,a,tw");
  fs::create_hard_link(folder.path() / "RUSS1.DAT", shared.path() / "RUSS1.DAT");
  folder.write(kCopy, "one,a,two,b,");
  folder.write("deck.tsv", kDeck);
  const Ran exported = runQuillowBinary(folder, {"export", "1"});
  EXPECT_EQ(exported.status, 74) << "a reader reads no half-written list";
  EXPECT_NE(exported.err.find("was stopped and is not yet undone"), std::string::npos)
      << exported.err;
  const Ran import = runQuillowBinary(folder, {"import", "--replace", "deck.tsv", "1"});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(folder.read("RUSS1.DAT").substr(0, 6), "house,");
  EXPECT_EQ(shared.read("RUSS1.DAT"), folder.read("RUSS1.DAT"));
  ASSERT_TRUE(runWithTimeLimit(folder.path(), "{Enter}{Esc}").finished);
  EXPECT_EQ(folder.read("RUSS1.DAT").substr(0, 6), "house,");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS1.DAT", "deck.tsv"}));
  // A copy whose list is gone is kept, and keeps no reader out.
  folder.write(std::string("RUSS2.DAT") + kRewriteBackupSuffix, "two,b,");
  const Ran listed = runQuillowBinary(folder, {"lists"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_TRUE(folder.exists(std::string("RUSS2.DAT") + kRewriteBackupSuffix));
}

// Stopped writes left 150 scratch files, and 150 more scratch names are links: an import and an
// edit still go through (the stale files are removed, the links passed over and kept), and no
// scratch name is ever reported as a taken list name.
TEST(FolderRecovery, AnyNumberOfScratchNamesTakenBlocksNoWrite) {
  TempFolder folder;
  TempFolder shared;
  shared.write("outside.txt", "keep me");
  for (int n = 1; n <= 300; ++n) {
    const std::string name = rewriteScratchName(n);
    if (n % 2 == 0) {
      folder.write(name, "left by a stopped write");
    } else {
      fs::create_symlink(shared.path() / "outside.txt", folder.path() / name);
    }
  }
  folder.write("RUSS1.DAT", "one,a,two,b,");
  folder.write("deck.tsv", kDeck);
  const Ran import = runQuillowBinary(folder, {"import", "deck.tsv", "2"});
  EXPECT_EQ(import.status, 0) << import.err;
  EXPECT_TRUE(folder.exists("RUSS2.DAT"));
  const TimedRun edit = runWithTimeLimit(folder.path(), "{Enter}221{Enter}df{Enter}");
  ASSERT_TRUE(edit.finished);
  EXPECT_EQ(folder.read("RUSS1.DAT"), "two,b,");
  EXPECT_EQ(folder.names().size(), 150u + 3u);  // the links, the two lists, the deck
  EXPECT_EQ(shared.read("outside.txt"), "keep me");
}

// russ5.dat and Russ5.Dat side by side: every way to list 5 says that two files stand for it,
// and none takes one of them for the list.
TEST(FolderRecovery, TwoFilesForOneListAreNamedWhereverTheListIsOpened) {
  TempFolder folder;
  folder.write("russ5.dat", "one,a,");
  folder.write("Russ5.Dat", "two,b,");
  folder.write("deck.tsv", kDeck);
  const Ran listed = runQuillowBinary(folder, {"lists"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "5   2 files stand for this list: Russ5.Dat russ5.dat\n");
  const Ran exported = runQuillowBinary(folder, {"export", "5"});
  EXPECT_EQ(exported.status, 74);
  EXPECT_EQ(exported.out, "");
  EXPECT_NE(exported.err.find("two files whose names differ only in letter case"),
            std::string::npos)
      << exported.err;
  const Ran import = runQuillowBinary(folder, {"import", "--replace", "deck.tsv", "5"});
  EXPECT_EQ(import.status, 65);
  EXPECT_NE(import.err.find("2 files stand for list 5 (Russ5.Dat, russ5.dat)"), std::string::npos)
      << import.err;
  for (const char* keys : {"{Enter}245{Enter}", "{Enter}235{Enter}", "{Enter}225{Enter}"}) {
    const TimedRun run = runWithTimeLimit(folder.path(), keys);
    ASSERT_TRUE(run.finished) << keys;
    EXPECT_EQ(run.status, ExitStatus::Normal) << keys << ": " << run.message;
    EXPECT_NE(run.rows.size() > 8 ? run.rows[7].find("Two files in the folder stand for that list")
                                  : std::string::npos,
              std::string::npos)
        << keys;
  }
  EXPECT_EQ(folder.read("russ5.dat"), "one,a,");
  EXPECT_EQ(folder.read("Russ5.Dat"), "two,b,");
}

// Standard output that takes nothing (a full disk, or closed): export says so in one line.
TEST(FolderRecovery, ExportToAFailingStandardOutputSaysSo) {
  TempFolder folder;
  folder.write("RUSS3.DAT", "one,a,");
  for (const char* redirect : {">/dev/full", ">&-"}) {
    const Ran exported = runQuillowInShell(folder, "", "export 3", redirect);
    EXPECT_EQ(exported.status, 74) << redirect;
    EXPECT_EQ(exported.err,
              "quillow: cannot write list 3 to the standard output (full, or closed).\n")
        << redirect;
  }
}

}  // namespace
}  // namespace quillow::testing
