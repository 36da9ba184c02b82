// Host failures and the error numbers they raise, through the fault-injecting host files.
#include <gtest/gtest.h>

#include <functional>

#include "console/errors.h"
#include "console/folder_lock.h"
#include "console_fixture.h"
#include "swept_list.h"

namespace quillow::testing {
namespace {

// Pairs a host errno value with the number the program raises for it; the name appears in failure
// messages.
struct HostErrorCase {
  int hostError;
  const char* name;
  int number;
};

// The table is built on the first call and then shared by the tests below. Several host errors may
// lead to one number, as ENOSPC and EDQUOT both give 61.
const std::vector<HostErrorCase>& hostErrorCases() {
  static const std::vector<HostErrorCase> cases = {
      {ENOENT, "ENOENT", 53},
      {EEXIST, "EEXIST", 58},
      {ENOSPC, "ENOSPC", 61},
      {EDQUOT, "EDQUOT", 61},
      {EROFS, "EROFS", 70},
      {EACCES, "EACCES", 70},
      {EPERM, "EPERM", 70},
      {ENOMEDIUM, "ENOMEDIUM", 71},
      {ENODEV, "ENODEV", 68},
      {ENXIO, "ENXIO", 68},
      {EIO, "EIO", 57},
      {EBADF, "EBADF", 57},
      {EINVAL, "EINVAL", 57},
      {ENOMEM, "ENOMEM", 7},
      {EWOULDBLOCK, "EWOULDBLOCK", 76},
      {ECANCELED, "ECANCELED", 77},
  };
  return cases;
}

// Checks the mapping function by itself. The next test checks that the console operations really
// pass their failures through it.
TEST(FileFaults, HostErrorsMapToTheProgramsErrorNumbers) {
  for (const HostErrorCase& c : hostErrorCases()) {
    EXPECT_EQ(errorNumberForHostError(c.hostError), c.number) << c.name;
  }
}

TEST(FileFaults, EachInjectedHostErrorRaisesItsNumberFromEveryKindOfOperation) {
  // Each step makes one console file operation reach the host operation that is failed.
  struct Step {
    // The operation in `failed` must be one that `run` reaches; otherwise the fault never strikes
    // and the step proves nothing.
    const char* name;
    FileOperation failed;
    std::function<void(ConsoleFixture&)> run;
  };
  // Opening for output uses a name not yet in the folder, while the other steps work on LIST.DAT,
  // which is written anew for each run.
  const std::vector<Step> steps = {
      {"open for input", FileOperation::Open,
       [](ConsoleFixture& f) { f.console.OpenFile("LIST.DAT", FileMode::Input, 1); }},
      {"open for output", FileOperation::Open,
       [](ConsoleFixture& f) { f.console.OpenFile("NEW.DAT", FileMode::Output, 1); }},
      {"read on open", FileOperation::ReadAll,
       [](ConsoleFixture& f) { f.console.OpenFile("LIST.DAT", FileMode::Input, 1); }},
      {"write", FileOperation::Write,
       [](ConsoleFixture& f) {
         // Append mode keeps the existing contents, so the check at the end can show that the
         // failed write added nothing.
         f.console.OpenFile("LIST.DAT", FileMode::Append, 1);
         f.console.WriteText(1, "more,");
       }},
      {"flush", FileOperation::Flush,
       [](ConsoleFixture& f) {
         f.console.OpenFile("LIST.DAT", FileMode::Append, 1);
         f.console.FlushFile(1);
       }},
      {"rename", FileOperation::RenameNoReplace,
       [](ConsoleFixture& f) { f.console.RenameFile("LIST.DAT", "RUSS4.DAT"); }},
      {"replace", FileOperation::RenameReplace,
       [](ConsoleFixture& f) { f.console.files().ReplaceFile("LIST.DAT", "RUSS4.DAT"); }},
      {"remove", FileOperation::Remove,
       [](ConsoleFixture& f) { f.console.files().RemoveFile("LIST.DAT"); }},
      {"listing", FileOperation::ListNames,
       [](ConsoleFixture& f) { f.console.ListFiles("*.DAT"); }},
      {"free space", FileOperation::FreeSpace,
       [](ConsoleFixture& f) { f.console.ListFiles("*.DAT"); }},
      {"folder lock", FileOperation::LockFolder,
       [](ConsoleFixture& f) {
         // The wait is zero milliseconds, so a failed attempt at the lock has no time to wait out.
         const FolderLock lock(f.console.files().host(), HostLockKind::Exclusive,
                               std::chrono::milliseconds(0));
       }},
      {"image", FileOperation::Open,
       [](ConsoleFixture& f) {
         // The open itself is made to fail, so the size of the buffer plays no part.
         std::array<std::uint8_t, 8> buffer{};
         f.console.LoadImageFile("LIST.DAT", buffer);
       }},
  };
  // Each of the 12 steps meets each of the 16 host errors, in a new folder each time, so no run
  // sees what an earlier one left.
  for (const Step& step : steps) {
    for (const HostErrorCase& c : hostErrorCases()) {
      ConsoleFixture f;
      // The literal is split because a hex escape takes in as many hex digits as follow it, and
      // the "a" would be read as part of the number.
      f.folder.write("LIST.DAT",
                     "\xFD"
                     "a,b,");
      // Every attempt at the operation fails, not just the first, so a second try inside the
      // console could not hide the error.
      f.files.failEvery(step.failed, c.hostError);
      const int raised = raisedBy([&] { step.run(f); });
      // Without this check a number raised for some other reason could pass for the injected one.
      EXPECT_TRUE(f.files.faultStruck()) << step.name << ", " << c.name << "\n"
                                         << f.files.logText();
      EXPECT_EQ(raised, c.number) << step.name << ", " << c.name << "\n" << f.files.logText();
      // Some steps leave channel 1 open after the failure; it is closed before the file is read
      // back.
      f.console.CloseAll();
      EXPECT_EQ(f.folder.read("LIST.DAT"),
                "\xFD"
                "a,b,")
          << step.name << ", " << c.name;
    }
  }
}

TEST(FileFaults, AWriteFailingMidwayLeavesTheFileAsItWas) {
  for (const FileMode mode : {FileMode::Output, FileMode::Append}) {
    ConsoleFixture f;
    const char* label = mode == FileMode::Output ? "output" : "append";
    if (mode == FileMode::Append) f.folder.write("RUSS1.DAT", "old,");
    // The first write succeeds in both modes, so its text belongs to the state that the failed
    // write must leave.
    const std::string before = mode == FileMode::Append ? "old,abc," : "abc,";
    f.console.OpenFile("RUSS1.DAT", mode, 1);
    f.console.WriteText(1, "abc,");
    // Of "defgh," the bytes "def" reach the file before the failure. They have to be taken away
    // again, or the file would end in half a field.
    f.files.setBytesBeforeWriteFailure(3);  // the disk fills up after three bytes
    f.files.failNext(FileOperation::Write, ENOSPC);
    EXPECT_EQ(raisedBy([&] { f.console.WriteText(1, "defgh,"); }), error::kDiskFull) << label;
    EXPECT_EQ(f.folder.read("RUSS1.DAT"), before) << label << "\n" << f.files.logText();
    // The channel stays usable and writes on at the end, with no gap.
    f.console.WriteText(1, "xyz,");
    f.console.CloseAll();
    EXPECT_EQ(f.folder.read("RUSS1.DAT"), before + "xyz,") << label << "\n" << f.files.logText();
  }
}

TEST(FileFaults, EverySingleOperationOfAnAppendFailsCleanly) {
  // The sweep that later workflows repeat: run once to count the operations, then once for each
  // operation with just that one failing. The list holds the old pairs or the old and the new
  // ones, never a part of a pair.
  auto appendPairs = [](ConsoleFixture& f) {
    // The lower-case name makes the open look up the file's real name, so that look-up becomes one
    // of the operations the sweep fails.
    f.console.OpenFile("russ1.dat", FileMode::Append, 1);
    f.console.WriteText(1,
                        "yes,\x86"
                        "a,");
    f.console.WriteText(1, "no,HeT,");
    f.console.FlushFile(1);
    f.console.CloseAll();
  };
  // This run has no fault; it supplies the number of operations, so the sweep follows along when
  // the append gains or loses a step.
  ConsoleFixture probe;
  probe.folder.write("RUSS1.DAT", "one,o\x83\x89H,");
  appendPairs(probe);
  const std::size_t operations = probe.files.operationCount();
  // A lower bound keeps the sweep from passing with hardly anything to fail.
  ASSERT_GE(operations, 5u) << probe.files.logText();
  for (std::size_t n = 1; n <= operations; ++n) {
    ConsoleFixture f;
    f.folder.write("RUSS1.DAT", "one,o\x83\x89H,");
    // When the failing operation is the first write, "ye" is on the disk before the error, which
    // would leave a part of a pair if it were not removed.
    f.files.setBytesBeforeWriteFailure(2);
    f.files.failOperation(n, ENOSPC);
    const int raised = raisedBy([&] { appendPairs(f); });
    // An error inside appendPairs skips its own CloseAll, so the channel is closed here before the
    // file is read.
    f.console.CloseAll();
    // Operations are numbered from 1 and the log is indexed from 0, hence n - 1.
    const std::string failedStep = describe(f.files.log().at(n - 1));
    const std::string content = f.folder.read("RUSS1.DAT");
    // Three contents are allowed: the old pair alone, the old pair with the first new one, or all
    // three pairs. The middle one arises when the second write fails after the first has
    // succeeded.
    EXPECT_TRUE(content == "one,o\x83\x89H," ||
                content ==
                    "one,o\x83\x89H,yes,\x86"
                    "a," ||
                content ==
                    "one,o\x83\x89H,yes,\x86"
                    "a,no,HeT,")
        << "failing " << failedStep << " left: " << content;
    // A failure that matters is reported; only a failed close (the data already written) or a
    // failed look-up of the name's case may pass unnoticed.
    if (raised == 0) {
      EXPECT_TRUE(f.files.log()[n - 1].kind == FileOperation::Close ||
                  f.files.log()[n - 1].kind == FileOperation::ListNames)
          << "failing " << failedStep << " was not reported";
    } else {
      EXPECT_EQ(raised, error::kDiskFull) << failedStep;
    }
    // A single name also shows that no helper file and no second spelling of the name stayed in
    // the folder.
    EXPECT_EQ(f.folder.names(), std::vector<std::string>{"RUSS1.DAT"}) << failedStep;
  }
}

TEST(FileFaults, TheWrapperCountsLogsAndFailsExactlyTheChosenOperation) {
  ConsoleFixture f;
  f.folder.write("A.DAT", "a,");
  f.folder.write("B.DAT", "b,");
  // Counts the opens alone: A.DAT is the first and passes, B.DAT is the second and fails.
  f.files.failOperation(FileOperation::Open, 2, EACCES);
  f.console.OpenFile("A.DAT", FileMode::Input, 1);
  EXPECT_EQ(raisedBy([&] { f.console.OpenFile("B.DAT", FileMode::Input, 3); }),
            error::kPermissionDenied);
  EXPECT_TRUE(f.files.faultStruck());
  // Channel 3 can be used again at once, so the failed open did not leave it occupied.
  f.console.OpenFile("B.DAT", FileMode::Input, 3);  // the third open passes again
  EXPECT_EQ(f.console.ReadField(3), "b");
  f.console.CloseAll();

  // The failed open is counted like the two that passed.
  EXPECT_EQ(f.files.operationCount(FileOperation::Open), 3u);
  // The name is compared without regard to case; the two are the failed open of B.DAT and its
  // repetition.
  EXPECT_EQ(f.files.operationCount(FileOperation::Open, "b.dat"), 2u);
  // There are three opens but two reads, because the failed open never got as far as reading.
  EXPECT_EQ(f.files.operationCount(FileOperation::ReadAll), 2u);
  EXPECT_EQ(f.files.operationCount(FileOperation::Close), 2u);
  const auto& log = f.files.log();
  // The log holds one record per counted operation, failed ones included, which lets a count serve
  // as a position in the log.
  ASSERT_EQ(log.size(), f.files.operationCount());
  std::size_t failed = 0;
  for (const FileOperationRecord& record : log) {
    if (record.result != 0) {
      ++failed;
      EXPECT_TRUE(record.injected);
      EXPECT_EQ(describe(record), "open B.DAT -> EACCES (injected)");
    }
  }
  EXPECT_EQ(failed, 1u);
  EXPECT_NE(f.files.logText().find("readAll A.DAT"), std::string::npos) << f.files.logText();
  EXPECT_NE(f.files.logText().find("close B.DAT"), std::string::npos) << f.files.logText();

  // Counting over all kinds: fail the operation the log shows as the n-th.
  f.files.reset();
  EXPECT_EQ(f.files.operationCount(), 0u);
  f.console.RenameFile("A.DAT", "C.DAT");
  ASSERT_EQ(f.files.log().back().kind, FileOperation::FlushFolder);  // the rename is kept
  // Numbered from 1, the operation before the last one has the number count - 1. With three
  // operations logged that is number 2, found at index 1.
  const std::size_t renameAt = f.files.operationCount() - 1;
  ASSERT_EQ(f.files.log()[renameAt - 1].kind, FileOperation::RenameNoReplace);
  EXPECT_EQ(f.files.log()[renameAt - 1].newName, "C.DAT");
  // The count starts again from zero, so the number found in the first rename picks the same step
  // in the rename back, which goes through the same operations.
  f.files.reset();
  f.files.failOperation(renameAt, EROFS);
  EXPECT_EQ(raisedBy([&] { f.console.RenameFile("C.DAT", "A.DAT"); }), error::kPermissionDenied);
  // The refused rename must leave the old name in place and not create the new one.
  EXPECT_TRUE(f.folder.exists("C.DAT"));
  EXPECT_FALSE(f.folder.exists("A.DAT"));
}

// What the sweep found: a failed listing of the folder made the name look-up guess the upper-case
// name, so a list stored as russ2.dat was reported missing (53 for a disk error) and adding to
// it wrote a second file, RUSS2.DAT, beside it. The listing's own error is raised instead.
TEST(FaultSweep, AFailedNameLookUpRaisesItsErrorAndMakesNoSecondFile) {
  struct Case {
    const char* name;
    FileMode mode;
  };
  for (const Case& c : {Case{"input", FileMode::Input}, Case{"append", FileMode::Append},
                        Case{"output", FileMode::Output}}) {
    ConsoleFixture f;
    f.folder.write("russ2.dat", kSweptList2);
    f.files.failNext(FileOperation::ListNames, EIO);
    EXPECT_EQ(raisedBy([&] { f.console.OpenFile("RUSS2.DAT", c.mode, 1); }), error::kDeviceIoError)
        << c.name;
    f.console.CloseAll();
    EXPECT_EQ(f.folder.names(), std::vector<std::string>{"russ2.dat"}) << c.name;
    EXPECT_EQ(f.folder.read("russ2.dat"), kSweptList2) << c.name;
  }
  ConsoleFixture f;
  f.folder.write("DUMMY", "");
  f.folder.write("russ2.dat", kSweptList2);
  f.files.failOperation(FileOperation::ListNames, 2, ENOMEDIUM);  // the look-up of the new name
  EXPECT_EQ(raisedBy([&] { f.console.RenameFile("dummy", "Russ2.DAT"); }), error::kDiskNotReady);
  EXPECT_EQ(f.folder.names(), (std::vector<std::string>{"DUMMY", "russ2.dat"}));
}

}  // namespace
}  // namespace quillow::testing
