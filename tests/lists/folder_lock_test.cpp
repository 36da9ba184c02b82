// The lists folder's lock: what it is taken on when its file cannot be or is not yet there, how a
// start that cannot have it ends, and that nothing is recovered or written without it.
#include "console/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>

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

// A reader that finds no lock file makes none: it locks the folder itself, and a writer that
// makes the lock file after it still waits for it (and is refused once its wait is out), while
// a later reader shares the folder with it through the lock file the writer made. A writer
// whose lock file was taken away keeps readers and writers out through the folder all the same.
TEST(FolderLock, AReaderBeforeTheLockFileMakesNoneAndStillKeepsWritersOut) {
  const auto refused = [](PosixHostFiles& host, HostLockKind kind) {
    try {
      const FolderLock had(host, kind, std::chrono::milliseconds(50));
      return false;
    } catch (const ErrorRaised& raised) {
      EXPECT_EQ(raised.number(), error::kFolderInUse);
      return true;
    }
  };
  {
    TempFolder folder;
    PosixHostFiles first(folder.path().string());
    PosixHostFiles writer(folder.path().string());
    PosixHostFiles later(folder.path().string());
    std::optional<FolderLock> reader;
    reader.emplace(first, HostLockKind::Shared, kNoWait);
    EXPECT_FALSE(fs::exists(folder.path() / kFolderLockName)) << "a reader made the lock file";
    EXPECT_TRUE(refused(writer, HostLockKind::Exclusive));
    EXPECT_TRUE(fs::exists(folder.path() / kFolderLockName));  // made by the writer
    {
      const FolderLock beside(later, HostLockKind::Shared, kNoWait);
      reader.reset();
      EXPECT_TRUE(refused(writer, HostLockKind::Exclusive)) << "the later reader let it in";
    }
    const FolderLock free(writer, HostLockKind::Exclusive, kNoWait);
    EXPECT_TRUE(refused(first, HostLockKind::Shared));
  }
  {
    TempFolder folder;
    PosixHostFiles holder(folder.path().string());
    PosixHostFiles other(folder.path().string());
    const FolderLock held(holder, HostLockKind::Exclusive, kNoWait);
    fs::remove(folder.path() / kFolderLockName);
    EXPECT_TRUE(refused(other, HostLockKind::Shared)) << "a reader came in beside the writer";
    EXPECT_TRUE(refused(other, HostLockKind::Exclusive)) << "a second writer came in";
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
