// Lists as people keep them, in real folders: a list linked from another folder, a list of
// two hard links, a private list, a list owned by another user, and links named like the
// scratch files. The real list is edited, links and modes stay, nothing outside is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "timed_run.h"
#include "wordlists/list_rewrite.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;

const std::string kEditList2DeleteFirst = "{Enter}222{Enter}df{Enter}";  // D, F, Enter
const std::string kKeepList1 = "{Enter}221{Enter}f{Enter}";              // F at once: same pairs

// A folder "lists" (the working folder) beside a folder "shared", in a fresh temporary folder.
struct ListTree {
  TempFolder root;
  fs::path lists = root.path() / "lists";
  fs::path shared = root.path() / "shared";
  ListTree() {
    fs::create_directory(lists);
    fs::create_directory(shared);
  }
};

struct stat statOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info;
}

bool atFileMenu(const TimedRun& run) { return run.at(9, 30, 25) == "<1> make a new word list?"; }

TEST(ListLinks, EditingALinkedListEditsTheRealListAndKeepsTheLink) {
  ListTree tree;
  writeFile(tree.shared / "RUSS2.DAT", "one,a,two,b,");
  fs::create_symlink("../shared/RUSS2.DAT", tree.lists / "RUSS2.DAT");
  const TimedRun run = runWithTimeLimit(tree.lists, kEditList2DeleteFirst);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(atFileMenu(run));
  EXPECT_TRUE(fs::is_symlink(tree.lists / "RUSS2.DAT"));
  EXPECT_EQ(fs::read_symlink(tree.lists / "RUSS2.DAT"), "../shared/RUSS2.DAT");
  EXPECT_EQ(readFile(tree.shared / "RUSS2.DAT"), "two,b,");
  // The scratch file was made beside the real list and renamed onto it: none is left.
  EXPECT_EQ(namesIn(tree.lists), std::vector<std::string>{"RUSS2.DAT"});
  EXPECT_EQ(namesIn(tree.shared), std::vector<std::string>{"RUSS2.DAT"});
}

TEST(ListLinks, AddingAndLookingGoThroughTheLinkToo) {
  ListTree tree;
  writeFile(tree.shared / "RUSS2.DAT", "one,a,");
  fs::create_symlink("../shared/RUSS2.DAT", tree.lists / "RUSS2.DAT");
  const TimedRun added =
      runWithTimeLimit(tree.lists, "{Enter}232{Enter}c{Enter}o{Enter}{Enter}{Esc}");
  ASSERT_TRUE(added.finished);
  EXPECT_EQ(readFile(tree.shared / "RUSS2.DAT"), "one,a,c,o,");
  EXPECT_TRUE(fs::is_symlink(tree.lists / "RUSS2.DAT"));
  const TimedRun looked = runWithTimeLimit(tree.lists, "{Enter}242{Enter}");
  ASSERT_TRUE(looked.finished);
  EXPECT_EQ(looked.at(5, 7, 3), "one");
  EXPECT_EQ(looked.at(6, 7, 1), "c");
}

TEST(ListLinks, AListOfTwoHardLinksIsRewrittenSoThatBothNamesSeeTheEdit) {
  ListTree tree;
  writeFile(tree.shared / "RUSS2.DAT", "one,a,two,b,");
  fs::create_hard_link(tree.shared / "RUSS2.DAT", tree.lists / "RUSS2.DAT");
  const ino_t inode = statOf(tree.lists / "RUSS2.DAT").st_ino;
  const TimedRun run = runWithTimeLimit(tree.lists, kEditList2DeleteFirst);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(atFileMenu(run));
  EXPECT_EQ(readFile(tree.lists / "RUSS2.DAT"), "two,b,");
  EXPECT_EQ(readFile(tree.shared / "RUSS2.DAT"), "two,b,");
  EXPECT_EQ(statOf(tree.lists / "RUSS2.DAT").st_ino, inode);
  EXPECT_EQ(statOf(tree.lists / "RUSS2.DAT").st_nlink, 2u);
  // The complete copy kept during the in-place write is gone once the list is on disk.
  EXPECT_EQ(namesIn(tree.lists), std::vector<std::string>{"RUSS2.DAT"});
  EXPECT_EQ(namesIn(tree.shared), std::vector<std::string>{"RUSS2.DAT"});
}

TEST(ListLinks, AnInPlaceRewriteStoppedHalfwayIsUndoneAtTheNextStart) {
  ListTree tree;
  writeFile(tree.lists / "RUSS2.DAT", "two,");  // the list as a stopped in-place write left it
  fs::create_hard_link(tree.lists / "RUSS2.DAT", tree.shared / "RUSS2.DAT");
  writeFile(tree.lists / (std::string("RUSS2.DAT") + kRewriteBackupSuffix), "one,a,two,b,");
  const TimedRun run = runWithTimeLimit(tree.lists, "{Enter}{Esc}");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.status, ExitStatus::Normal);
  EXPECT_EQ(readFile(tree.lists / "RUSS2.DAT"), "one,a,two,b,");
  EXPECT_EQ(readFile(tree.shared / "RUSS2.DAT"), "one,a,two,b,");
  EXPECT_EQ(namesIn(tree.lists), std::vector<std::string>{"RUSS2.DAT"});
  // A copy whose list is gone is kept: it is the only copy of that list.
  writeFile(tree.lists / (std::string("RUSS3.DAT") + kRewriteBackupSuffix), "three,c,");
  ASSERT_TRUE(runWithTimeLimit(tree.lists, "{Esc}").finished);
  EXPECT_EQ(readFile(tree.lists / (std::string("RUSS3.DAT") + kRewriteBackupSuffix)), "three,c,");
}

TEST(ListLinks, ARewriteKeepsAPrivateListPrivate) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
    ListTree tree;
    writeFile(tree.lists / "RUSS1.DAT", "one,a,");
    ::chmod((tree.lists / "RUSS1.DAT").c_str(), mode);
    const TimedRun run = runWithTimeLimit(tree.lists, kKeepList1);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(readFile(tree.lists / "RUSS1.DAT"), "one,a,");
    EXPECT_EQ(statOf(tree.lists / "RUSS1.DAT").st_mode & 07777, mode) << std::oct << mode;
  }
}

TEST(ListLinks, ARewriteKeepsTheOwnerAndGroupWhereTheProcessMaySetThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  ListTree tree;
  writeFile(tree.lists / "RUSS1.DAT", "one,a,");
  ASSERT_EQ(::chown((tree.lists / "RUSS1.DAT").c_str(), 1234, 5678), 0);
  ::chmod((tree.lists / "RUSS1.DAT").c_str(), 0640);
  const TimedRun run = runWithTimeLimit(tree.lists, kKeepList1);
  ASSERT_TRUE(run.finished);
  const struct stat info = statOf(tree.lists / "RUSS1.DAT");
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// "dummy" or a scratch name taken by a link to a file outside the folder, or by a folder or a
// pipe: nothing outside changes, and the link stays what it was.
TEST(ListLinks, ALinkNamedDummyIsRefusedWithAMessageAndNothingOutsideChanges) {
  enum class Kind { Link, Folder, Pipe };
  for (const Kind kind : {Kind::Link, Kind::Folder, Kind::Pipe}) {
    ListTree tree;
    writeFile(tree.shared / "outside.txt", "keep me");
    const fs::path dummy = tree.lists / "dummy";
    if (kind == Kind::Link) fs::create_symlink("../shared/outside.txt", dummy);
    if (kind == Kind::Folder) fs::create_directory(dummy);
    if (kind == Kind::Pipe) {
      ASSERT_EQ(::mkfifo(dummy.c_str(), 0644), 0);
    }
    const TimedRun refused = runWithTimeLimit(tree.lists, "{Enter}215{Enter}{Enter}");
    ASSERT_TRUE(refused.finished) << static_cast<int>(kind);
    EXPECT_EQ(refused.at(8, 18, 45), "That name belongs to a folder, a link, a pipe")
        << static_cast<int>(kind);
    EXPECT_EQ(refused.at(9, 24, 33), "or a device, not to a plain file.");
    const TimedRun resumed = runWithTimeLimit(tree.lists, "{Enter}215{Enter}{Enter}{Esc}");
    EXPECT_TRUE(atFileMenu(resumed));
    EXPECT_EQ(readFile(tree.shared / "outside.txt"), "keep me");
    EXPECT_EQ(namesIn(tree.lists), std::vector<std::string>{"dummy"});
    if (kind == Kind::Link) {
      EXPECT_TRUE(fs::is_symlink(dummy));
    }
  }
}

TEST(ListLinks, APlainDummyIsStillEmptiedAndNamedAsTheNewList) {
  ListTree tree;
  writeFile(tree.lists / "dummy", "old scratch");
  const TimedRun run =
      runWithTimeLimit(tree.lists, "{Enter}215{Enter}{Enter}c{Enter}o{Enter}{Enter}{Esc}");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(namesIn(tree.lists), std::vector<std::string>{"RUSS5.DAT"});
  EXPECT_EQ(readFile(tree.lists / "RUSS5.DAT"), "c,o,");
}

TEST(ListLinks, LinksNamedLikeTheRewritesScratchFileAreNeverWrittenThrough) {
  ListTree tree;
  writeFile(tree.shared / "outside.txt", "keep me");
  writeFile(tree.lists / "RUSS1.DAT", "one,a,two,b,");
  for (const char* name : {"QUILLOW.TMP", "QUILLOW.1.TMP", "QUILLOW.2.TMP"}) {
    fs::create_symlink("../shared/outside.txt", tree.lists / name);
  }
  writeFile(tree.lists / "QUILLOW.3.TMP", "an old scratch file");
  const TimedRun run = runWithTimeLimit(tree.lists, "{Enter}221{Enter}df{Enter}");
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(atFileMenu(run));
  EXPECT_EQ(readFile(tree.lists / "RUSS1.DAT"), "two,b,");
  EXPECT_FALSE(fs::is_symlink(tree.lists / "RUSS1.DAT"));
  EXPECT_EQ(readFile(tree.shared / "outside.txt"), "keep me");
  EXPECT_EQ(readFile(tree.lists / "QUILLOW.3.TMP"), "an old scratch file");
  for (const char* name : {"QUILLOW.TMP", "QUILLOW.1.TMP", "QUILLOW.2.TMP"}) {
    EXPECT_TRUE(fs::is_symlink(tree.lists / name)) << name;
  }
  EXPECT_EQ(namesIn(tree.lists).size(), 5u);  // the list, the three links, the old file
}

}  // namespace
}  // namespace quillow::testing
