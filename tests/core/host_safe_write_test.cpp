// The one safe write on the host files: the step each failing host operation is reported as,
// whether the new file stays, and that no scratch file is left, for a scratch file held open
// and locked through the rename and for one closed before it.
#include "console/host_safe_write.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/fault_injecting_files.h"
#include "console/forwarding_files.h"
#include "console/safe_write.h"
#include "console_fixture.h"
#include "temp_folder.h"

namespace quillow::testing {
namespace {

// Held: locked and open through the rename, a lost rename kept (the picture's way). Closed:
// closed before the rename, a lost new name taken back (the lists' way).
enum class Way { Held, Closed };

struct StepCase {
  const char* what;
  Way way;
  bool replace;
  FileOperation failing;
  std::size_t ordinal;  // which operation of that kind fails
  SafeWriteStep step;
  bool kept;
  std::optional<std::string> file;  // what "f.txt" holds after the write, nullopt: none
  int takeBacks;                    // calls of the plan's takeBackRename
};

const StepCase kStepCases[] = {
    {"no scratch file can be made", Way::Held, false, FileOperation::Open, 1,
     SafeWriteStep::MakeScratch, false, std::nullopt, 0},
    {"a failed lock is no failure", Way::Held, false, FileOperation::LockFile, 1,
     SafeWriteStep::None, false, "new", 0},
    {"the mode", Way::Held, false, FileOperation::SetMode, 1, SafeWriteStep::Prepare, false,
     std::nullopt, 0},
    {"the write", Way::Closed, false, FileOperation::Write, 1, SafeWriteStep::Write, false,
     std::nullopt, 0},
    {"the flush", Way::Held, true, FileOperation::Flush, 1, SafeWriteStep::Flush, false, "old", 0},
    {"the close before the rename", Way::Closed, true, FileOperation::Close, 1,
     SafeWriteStep::Close, false, "old", 0},
    {"the close after the rename", Way::Held, true, FileOperation::Close, 1, SafeWriteStep::Close,
     true, "new", 0},
    {"a new name", Way::Closed, false, FileOperation::RenameNoReplace, 1, SafeWriteStep::Rename,
     false, std::nullopt, 0},
    {"a replacing rename", Way::Held, true, FileOperation::RenameReplace, 1, SafeWriteStep::Rename,
     false, "old", 0},
    {"a new name's folder, kept", Way::Held, false, FileOperation::FlushFolder, 1,
     SafeWriteStep::FlushFolder, true, "new", 0},
    {"a new name's folder, taken back", Way::Closed, false, FileOperation::FlushFolder, 1,
     SafeWriteStep::FlushFolder, false, std::nullopt, 1},
    {"a replaced file's folder", Way::Closed, true, FileOperation::FlushFolder, 1,
     SafeWriteStep::FlushFolder, true, "new", 0},
};

// The plan of a way, over scratch names "f.<n>.tmp"; a take-back removes the new file, as the
// lists' does.
SafeWritePlan planOf(Way way, HostFiles& files, int& takeBacks) {
  SafeWritePlan plan;
  plan.scratchName = [](int n, std::string& name) {
    name = "f." + std::to_string(n) + ".tmp";
    return 0;
  };
  plan.scratchTries = 3;
  plan.prepare = [](HostFiles& host, int handle) { return host.setMode(handle, 0640); };
  switch (way) {
    case Way::Held:
      plan.lockScratch = true;
      break;
    case Way::Closed:
      plan.takeBackRename = [&files, &takeBacks](const std::string& /*scratch*/) {
        ++takeBacks;
        files.remove("f.txt");
      };
      break;
  }
  return plan;
}

TEST(HostSafeWrite, EachFailingStepIsNamedAndLeavesNoScratchFile) {
  for (const StepCase& c : kStepCases) {
    TempFolder folder;
    if (c.replace) folder.write("f.txt", "old");
    PosixHostFiles host(folder.path().string());
    FaultInjectingFiles files(host);
    int takeBacks = 0;
    const SafeWritePlan plan = planOf(c.way, files, takeBacks);
    files.failOperation(c.failing, c.ordinal, EIO);
    const SafeWriteOutcome outcome = writeHostFileSafely(files, "f.txt", "new", c.replace, plan);
    SCOPED_TRACE(std::string(c.what) + "\n" + files.logText());
    EXPECT_TRUE(files.faultStruck());
    EXPECT_EQ(outcome.failed, c.step);
    EXPECT_EQ(outcome.written(), c.step == SafeWriteStep::None);
    EXPECT_EQ(outcome.hostError, c.step == SafeWriteStep::None ? 0 : EIO);
    EXPECT_EQ(outcome.kept, c.kept);
    EXPECT_EQ(takeBacks, c.takeBacks);
    EXPECT_EQ(folder.names(),
              c.file ? std::vector<std::string>{"f.txt"} : std::vector<std::string>{});
    if (c.file) {
      EXPECT_EQ(folder.read("f.txt"), *c.file);
    }
  }
}

TEST(HostSafeWrite, TakenScratchNamesAreSkippedUpToTheTriesAndNamedAsTheCause) {
  TempFolder folder;
  folder.write("f.2.tmp", "another's");
  PosixHostFiles files(folder.path().string());
  int takeBacks = 0;
  SafeWritePlan plan = planOf(Way::Closed, files, takeBacks);
  // The first name the caller counts as taken itself, the second the host finds taken.
  plan.scratchName = [](int n, std::string& name) {
    name = n == 1 ? "" : "f." + std::to_string(n) + ".tmp";
    return 0;
  };
  const SafeWriteOutcome written = writeHostFileSafely(files, "f.txt", "new", false, plan);
  EXPECT_TRUE(written.written());
  EXPECT_EQ(written.scratchNumber, 3);
  EXPECT_EQ(folder.read("f.txt"), "new");

  plan.scratchTries = 2;
  const SafeWriteOutcome refused = writeHostFileSafely(files, "g.txt", "new", false, plan);
  EXPECT_EQ(refused.failed, SafeWriteStep::ScratchNames);
  EXPECT_EQ(refused.scratchNumber, 0);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"f.2.tmp", "f.txt"}));
}

TEST(HostSafeWrite, ANamingFailureIsPassedBackAsTheCallersOwnCode) {
  for (const bool atRename : {false, true}) {
    TempFolder folder;
    PosixHostFiles files(folder.path().string());
    int takeBacks = 0;
    SafeWritePlan plan = planOf(Way::Closed, files, takeBacks);
    if (atRename)
      plan.namesAtRename = [](std::string&, std::string&) { return 78; };
    else
      plan.scratchName = [](int, std::string&) { return 78; };
    const SafeWriteOutcome outcome = writeHostFileSafely(files, "f.txt", "new", false, plan);
    EXPECT_EQ(outcome.failed, atRename ? SafeWriteStep::Rename : SafeWriteStep::MakeScratch);
    EXPECT_EQ(outcome.namingError, 78);
    EXPECT_EQ(outcome.hostError, 0);
    EXPECT_EQ(takeBacks, 0) << "no rename landed: nothing to take back";
    EXPECT_TRUE(folder.names().empty()) << atRename;
  }
}

// Host files that, once a rename has been refused, fail every operation of one kind: what the
// write then does must leave the file that took the name alone.
class FailingAfterARefusedRename : public ForwardingFiles {
 public:
  FailingAfterARefusedRename(HostFiles& inner, FileOperation failing)
      : ForwardingFiles(inner), failing_(failing) {}

 protected:
  int refuse(const ForwardedOperation& operation) override {
    if (refused_ && operation.kind == failing_) return EIO;
    renaming_ = operation.kind == FileOperation::RenameNoReplace;
    return 0;
  }
  int passed(int result) override {
    if (renaming_ && result != 0) refused_ = true;
    renaming_ = false;
    return result;
  }

 private:
  FileOperation failing_ = FileOperation::Open;
  bool renaming_ = false;
  bool refused_ = false;
};

// A new file whose name another program's file has taken by the time of the rename: the write
// fails as taken, and that file stays as it is, whatever fails on the way out.
TEST(HostSafeWrite, AFileThatTookANewFilesNameStaysWhateverFailsAfterTheRefusedRename) {
  for (const FileOperation failing :
       {FileOperation::Open, FileOperation::ReadAll, FileOperation::ListNames,
        FileOperation::LookUp, FileOperation::Remove, FileOperation::FlushFolder}) {
    TempFolder folder;
    folder.write("RUSS4.DAT", "theirs");
    PosixHostFiles host(folder.path().string());
    FailingAfterARefusedRename files(host, failing);
    HeadlessConsole headless(files);
    const int raised = raisedBy([&] {
      writeFileSafely(headless.console, "RUSS4.DAT", "a,b,", 1, SafeWriteNaming::NewName,
                      [](HostFiles&, int) { return 0; });
    });
    SCOPED_TRACE(static_cast<int>(failing));
    EXPECT_EQ(raised, error::kFileAlreadyExists);
    EXPECT_EQ(folder.read("RUSS4.DAT"), "theirs");
  }
}

}  // namespace
}  // namespace quillow::testing
