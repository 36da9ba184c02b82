// An edit with one failing host file operation, each in turn: the old list stays byte for
// byte as it was, no scratch file is left, and the matching message screen shows.
#include <gtest/gtest.h>

#include <cerrno>

#include "console/fault_injecting_files.h"
#include "list_screens.h"
#include "wordlists/list_rewrite.h"

namespace quillow::testing {
namespace {

const std::string kOldList =
    "one,o\x83\x89H,two words,\x86\x95"
    "a,three,Te,";
const std::string kEdited =
    "two words,\x86\x95"
    "a,three,Te,";  // D on the first entry, then F
const std::string kEditKeys = "{Enter}221{Enter}df";

struct ErrorScreen {
  int hostError;
  const char* name;
  int row, column;
  std::string text;
};

const ErrorScreen kErrorScreens[] = {
    {ENOSPC, "ENOSPC", 9, 31, "Your disk is full."},
    {EROFS, "EROFS", 10, 27, "Your disk is write protected."},
    {ENOMEDIUM, "ENOMEDIUM", 11, 23, "there is no disk in the disk drive."},
    {EIO, "EIO", 10, 20, "Whatever is wrong is a hardware problem."},
};

// One run of the edit from start-up. The fault is armed when the file menu first waits for
// its key, so operations are counted from there (start-up's are not among them); 0 arms none.
struct FaultedEdit {
  TempFolder folder;
  PosixHostFiles folderFiles{folder.path().string()};
  FaultInjectingFiles files{folderFiles};
  ProgramRun program{files};

  FaultedEdit(std::size_t failing, int hostError, const std::string& keys = kEditKeys) {
    folder.write("RUSS1.DAT", kOldList);
    bool armed = false;
    program.display().beforeKey = [this, &armed, failing, hostError](const ScreenView& view) {
      if (armed || !isFileMenu(*view.text)) return;
      files.reset();
      if (failing > 0) files.failOperation(failing, hostError);
      armed = true;
    };
    program.run(keys);
  }
  const TextScreen& screen() { return program.console().textScreen(); }
  bool writerDone() {
    return textAt(screen(), 12, 20, 41) == "Press <Enter> to return to the main menu.";
  }
};

TEST(EditFaults, AnEditWithoutFaultsUsesAScratchFileRenamedOverTheList) {
  FaultedEdit probe(0, 0);
  ASSERT_TRUE(probe.writerDone());
  EXPECT_EQ(probe.folder.read("RUSS1.DAT"), kEdited);
  EXPECT_EQ(probe.folder.names(), std::vector<std::string>{"RUSS1.DAT"});
  // The list is never opened for output; the new contents reach it by one rename.
  std::string steps;
  for (const FileOperationRecord& record : probe.files.log()) {
    if (record.kind == FileOperation::ListNames || record.kind == FileOperation::Size ||
        record.kind == FileOperation::UnlockFolder) {
      continue;  // the folder's lock is let go as the run ends
    }
    steps += describe(record) + "\n";
  }
  EXPECT_EQ(steps,
            "open RUSS1.DAT\nreadAll RUSS1.DAT\nclose RUSS1.DAT\n"  // the loading
            "open RUSS1.DAT\nclose RUSS1.DAT\n"                     // the list takes writes
            "lookUp RUSS1.DAT\n"                                    // a link? more than one name?
            "open QUILLOW.1.TMP\nsetOwner QUILLOW.1.TMP\nsetMode QUILLOW.1.TMP\n"  // as the list
            "write QUILLOW.1.TMP\nflush QUILLOW.1.TMP\n"
            "close QUILLOW.1.TMP\nrenameReplace QUILLOW.1.TMP to RUSS1.DAT\n"
            "flushFolder RUSS1.DAT\n");  // the new name is on disk before the next screen
}

TEST(EditFaults, EverySingleFailingOperationLeavesTheOldListAndShowsItsScreen) {
  FaultedEdit probe(0, 0);
  const std::size_t operations = probe.files.operationCount();
  ASSERT_GE(operations, 11u) << probe.files.logText();
  for (std::size_t n = 1; n <= operations; ++n) {
    for (const ErrorScreen& e : kErrorScreens) {
      FaultedEdit edit(n, e.hostError);
      ASSERT_TRUE(edit.files.faultStruck()) << n;
      const FileOperationRecord& failed = edit.files.log().at(n - 1);
      SCOPED_TRACE("failing " + describe(failed) + "\n" + edit.files.logText());
      EXPECT_EQ(edit.folder.names(), std::vector<std::string>{"RUSS1.DAT"});
      if (edit.writerDone()) {
        // Only a failed look-up of a name's case, the close of the list after it was read, or
        // the letting go of the folder's lock as the run ends can pass: the edit then went
        // through as usual.
        EXPECT_TRUE(failed.kind == FileOperation::ListNames ||
                    failed.kind == FileOperation::UnlockFolder ||
                    (failed.kind == FileOperation::Close && failed.name == "RUSS1.DAT"));
        EXPECT_EQ(edit.folder.read("RUSS1.DAT"), kEdited);
      } else {
        // A failed push of the folder comes after the rename: the list is the edited one,
        // whole, and the error is shown all the same, since the disk may not keep it.
        EXPECT_EQ(edit.folder.read("RUSS1.DAT"),
                  failed.kind == FileOperation::FlushFolder ? kEdited : kOldList);
        EXPECT_EQ(textAt(edit.screen(), e.row, e.column, static_cast<int>(e.text.size())), e.text);
      }
    }
  }
}

TEST(EditFaults, AWriteFailingHalfwayLeavesTheListWholeAndEscLeadsToTheFileMenu) {
  TempFolder folder;
  folder.write("RUSS1.DAT", kOldList);
  PosixHostFiles folderFiles(folder.path().string());
  FaultInjectingFiles files(folderFiles);
  files.setBytesBeforeWriteFailure(4);  // the disk fills up in the middle of a record
  files.failEvery(FileOperation::Write, ENOSPC);
  ProgramRun program(files);
  program.run(kEditKeys + "{Enter}x{Esc}");
  EXPECT_TRUE(files.faultStruck());
  EXPECT_TRUE(isFileMenu(program.console().textScreen()));
  EXPECT_EQ(folder.read("RUSS1.DAT"), kOldList);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"RUSS1.DAT"});
}

}  // namespace
}  // namespace quillow::testing
