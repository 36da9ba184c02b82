// The lists folder's lock: what it is taken on when its file cannot be, how a start that cannot
// have it ends, and that nothing is recovered or written without it.
#include "console/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "console/errors.h"
#include "console/fault_injecting_files.h"
#include "harness.h"
#include "wordlists/list_rewrite.h"

namespace quillow::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::chrono::milliseconds kNoWait{0};

// However the lock file's name is taken (a folder, a link to a file outside, a pipe), the lock
// is taken on the folder itself: two holders still exclude each other, and the name is left as
// it was.
TEST(FolderLock, ALockFileNameTakenByAnotherKindLocksTheFolderItself) {
  enum class Kind { Folder, Link, Pipe };
  for (const Kind kind : {Kind::Folder, Kind::Link, Kind::Pipe}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempFolder folder;
    TempFolder shared;
    shared.write("outside.txt", "keep me");
    const fs::path name = folder.path() / kFolderLockName;
    if (kind == Kind::Folder) fs::create_directory(name);
    if (kind == Kind::Link) fs::create_symlink(shared.path() / "outside.txt", name);
    if (kind == Kind::Pipe) {
      ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    }
    PosixHostFiles first(folder.path().string());
    PosixHostFiles second(folder.path().string());
    {
      const FolderLock held(first, HostLockKind::Exclusive, kNoWait);
      try {
        const FolderLock refused(second, HostLockKind::Shared, std::chrono::milliseconds(50));
        ADD_FAILURE() << "a second holder had the lock";
      } catch (const ErrorRaised& raised) {
        EXPECT_EQ(raised.number(), error::kFolderInUse);
      }
    }
    const FolderLock free(second, HostLockKind::Exclusive, kNoWait);  // let go with the first
    EXPECT_EQ(shared.read("outside.txt"), "keep me");
    EXPECT_EQ(fs::symlink_status(name).type(), kind == Kind::Folder ? fs::file_type::directory
                                               : kind == Kind::Link ? fs::file_type::symlink
                                                                    : fs::file_type::fifo);
  }
}

// A start whose lock fails ends at once through the start-up failure, in one line, and
// touches nothing: a stale scratch file stays for the start that has the lock.
TEST(FolderLock, AStartWithoutTheLockEndsInOneLineAndTouchesNothing) {
  const struct {
    int hostError;
    const char* says;
  } cases[] = {{EWOULDBLOCK, "another Quillow is using the lists folder "},
               {EIO, "the lists folder "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    TempFolder folder;
    folder.write(rewriteScratchName(1), "left by a stopped write");
    PosixHostFiles posix(folder.path().string());
    FaultInjectingFiles files(posix);
    files.failEvery(FileOperation::LockFolder, c.hostError);
    ProgramRun program(files);
    EXPECT_EQ(program.run("{Enter}{Esc}"), ExitStatus::CannotStart);
    const std::string folderName = fs::canonical(folder.path()).string();
    EXPECT_EQ(program.message().rfind(std::string("Quillow cannot start: ") + c.says, 0), 0u)
        << program.message();
    EXPECT_NE(program.message().find(folderName), std::string::npos) << program.message();
    EXPECT_EQ(program.message().find('\n'), std::string::npos);
    EXPECT_EQ(files.operationCount(), 1u) << files.logText();
    EXPECT_TRUE(folder.exists(rewriteScratchName(1)));
  }
}

}  // namespace
}  // namespace quillow::testing
