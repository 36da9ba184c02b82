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

// A file of the learner's called "dummy", in any letter case and of any kind (a link to a file
// outside, a folder, a pipe, a plain file with bytes in it), is never taken for the scratch file
// of a new list: it stays as it was, and the new list is made beside it.
TEST(ListLinks, AFileNamedDummyOfAnyKindIsLeftAsItWasByANewList) {
  enum class Kind { Link, Folder, Pipe, Plain };
  for (const Kind kind : {Kind::Link, Kind::Folder, Kind::Pipe, Kind::Plain}) {
    ListTree tree;
    writeFile(tree.shared / "outside.txt", "keep me");
    const std::string name = kind == Kind::Plain ? "Dummy" : "dummy";
    const fs::path dummy = tree.lists / name;
    if (kind == Kind::Link) fs::create_symlink("../shared/outside.txt", dummy);
    if (kind == Kind::Folder) fs::create_directory(dummy);
    if (kind == Kind::Pipe) {
      ASSERT_EQ(::mkfifo(dummy.c_str(), 0644), 0);
    }
    if (kind == Kind::Plain) writeFile(dummy, "my own notes");
    const TimedRun run =
        runWithTimeLimit(tree.lists, "{Enter}215{Enter}{Enter}c{Enter}o{Enter}{Enter}{Esc}");
    ASSERT_TRUE(run.finished) << static_cast<int>(kind);
    EXPECT_TRUE(atFileMenu(run)) << static_cast<int>(kind);
    std::vector<std::string> names = {name, "RUSS5.DAT"};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(namesIn(tree.lists), names);
    EXPECT_EQ(readFile(tree.lists / "RUSS5.DAT"), "c,o,");
    EXPECT_EQ(readFile(tree.shared / "outside.txt"), "keep me");
    if (kind == Kind::Link) {
      EXPECT_TRUE(fs::is_symlink(dummy));
    }
    if (kind == Kind::Plain) {
      EXPECT_EQ(readFile(dummy), "my own notes");
    }
  }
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
  // A plain file of a scratch name is what a stopped write left: the start removes it. The
  // links are the learner's and stay.
  EXPECT_FALSE(fs::exists(tree.lists / "QUILLOW.3.TMP"));
  for (const char* name : {"QUILLOW.TMP", "QUILLOW.1.TMP", "QUILLOW.2.TMP"}) {
    EXPECT_TRUE(fs::is_symlink(tree.lists / name)) << name;
  }
  EXPECT_EQ(namesIn(tree.lists).size(), 4u);  // the list and the three links
}

}  // namespace
}  // namespace quillow::testing
