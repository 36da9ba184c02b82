// The page's host files: the origin's lock as the folder's, and renames that never replace.
#include "web/web_host_files.h"

#include <gtest/gtest.h>

#include "console/folder_lock.h"
#include "harness.h"

namespace quillow::testing {
namespace {

// An origin lock that is held elsewhere, or free; it counts what is asked of it.
class ScriptedOriginLock : public OriginLock {
 public:
  explicit ScriptedOriginLock(bool free) : free_(free) {}
  bool acquire(int waitMilliseconds) override {
    ++acquired;
    lastWait = waitMilliseconds;
    return free_;
  }
  void release() override { ++released; }
  int acquired = 0;
  int released = 0;
  int lastWait = -1;

 private:
  bool free_;
};

TEST(WebHostFiles, ASecondPageIsToldAnotherQuillowHasTheListsAndTouchesNothing) {
  TempFolder folder;
  folder.write("RUSS1.DAT",
               "yes,\x86"
               "a,");
  ScriptedOriginLock heldElsewhere(false);
  WebHostFiles files(folder.path().string(), heldElsewhere);
  ProgramRun run(files);
  EXPECT_EQ(run.run("{Enter}"), ExitStatus::CannotStart);
  EXPECT_EQ(run.message(), "Quillow cannot start: another Quillow is using the lists folder " +
                               folder.path().string() + ".");
  EXPECT_EQ(heldElsewhere.lastWait, kProgramLockWait.count());
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  EXPECT_EQ(folder.read("RUSS1.DAT"),
            "yes,\x86"
            "a,");
}

TEST(WebHostFiles, TheOriginsLockIsTakenOnceAndLetGoWithTheLastHolder) {
  TempFolder folder;
  ScriptedOriginLock free(true);
  WebHostFiles files(folder.path().string(), free);
  {
    FolderLock run(files, HostLockKind::Exclusive, kProgramLockWait);
    {
      // An export the page runs beside the program shares its hold, and lets go of its own.
      FolderLock command(files, HostLockKind::Shared, kCommandLockWait);
      EXPECT_EQ(free.acquired, 1);
    }
    EXPECT_EQ(free.released, 0) << "the command let go of the program's lock";
  }
  EXPECT_EQ(free.released, 1);
  EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "no lock file is made";
  int handle = -1;
  EXPECT_EQ(files.unlockFolder(handle), EBADF);
}

TEST(WebHostFiles, ARenameNeverReplacesAndLeavesOneName) {
  TempFolder folder;
  folder.write("QUILLOW.1.TMP", "new");
  folder.write("RUSS1.DAT", "old");
  ScriptedOriginLock free(true);
  WebHostFiles files(folder.path().string(), free);
  EXPECT_EQ(files.renameNoReplace("QUILLOW.1.TMP", "RUSS1.DAT"), EEXIST);
  EXPECT_EQ(folder.read("RUSS1.DAT"), "old");
  EXPECT_EQ(folder.read("QUILLOW.1.TMP"), "new");
  ASSERT_EQ(files.renameNoReplace("QUILLOW.1.TMP", "RUSS2.DAT"), 0);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"RUSS1.DAT", "RUSS2.DAT"}));
  HostFileFacts facts;
  ASSERT_EQ(files.lookUp("RUSS2.DAT", facts), 0);
  EXPECT_EQ(facts.links, 1u);
  EXPECT_EQ(folder.read("RUSS2.DAT"), "new");
  // There is no other owner to give a file to: the rewrite's hand-over succeeds doing nothing.
  EXPECT_EQ(files.setOwner(0, 12345, 12345), 0);
}

}  // namespace
}  // namespace quillow::testing
