// Export into real folders: an existing file is kept unless replaced, the file is written whole
// beside its name, never into a folder, a device or a pipe; new files take the umask's mode;
// the commands name files as they are on disk, and a bad list number is a usage error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "exchange_fixture.h"
#include "wordlists/records.h"

namespace quillow {
namespace {

using testing::deckRequest;
using testing::ListsFolder;

// Runs list import and export against folders on disk, then checks the returned status, the files
// left behind and the wording of the report. Typically a test stores this one-entry record under a
// list's name, exports it through the helper below and inspects the folder. The report gathers
// text from every call on the same fixture, so a search for unwanted words covers all of them. The
// literal is split because the a would otherwise be read as one more hex digit; its two bytes
// export as да.
const std::string kList = recordText({"yes",
                                      "\x86"
                                      "a"});

// List 5 has to be in the folder before a call can succeed. The real path goes in file and a fixed
// name in shownFile, so a test can tell which of the two a message quotes. The text sent to out is
// dropped.
CommandStatus exportTo(ListsFolder& lists, const std::string& path, bool replace = false) {
  ExportRequest request;
  request.numberText = "5";
  request.file = path;
  request.shownFile = "shown.tsv";
  request.format = DeckFormat::Tsv;
  request.replace = replace;
  std::ostringstream out;
  return exportList(lists.console, request, out, lists.report);
}

std::uint32_t modeOf(const std::filesystem::path& path) {
  // Zeroed, so a failed stat is reported and gives mode 0 instead of leftover memory.
  struct stat facts {};
  EXPECT_EQ(::stat(path.c_str(), &facts), 0) << path;
  return facts.st_mode & 07777;
}

TEST(ExportFile, AnExistingFileIsKeptUnlessReplacedAndThenReplacedWhole) {
  ListsFolder lists;
  lists.folder.write("RUSS5.DAT", kList);
  lists.folder.write("keep.tsv", "precious\n");
  const std::string keep = (lists.folder.path() / "keep.tsv").string();
  EXPECT_EQ(exportTo(lists, keep), CommandStatus::NothingWritten);
  EXPECT_EQ(lists.folder.read("keep.tsv"), "precious\n");
  EXPECT_NE(lists.report.str().find("shown.tsv exists; --replace writes over it."),
            std::string::npos)
      << lists.report.str();
  ::chmod(keep.c_str(), 0640);
  // Taken after the chmod to 0640, a mode that a new file under the common umask 022 would not get
  // by itself (0644).
  struct stat before {};
  ASSERT_EQ(::stat(keep.c_str(), &before), 0);
  ASSERT_EQ(exportTo(lists, keep, true), CommandStatus::Done) << lists.report.str();
  EXPECT_NE(lists.folder.read("keep.tsv").find("yes\tда"), std::string::npos);
  struct stat after {};
  ::stat(keep.c_str(), &after);
  // The old file still holds its inode while its successor is written, so the numbers must differ;
  // writing in place would keep the number.
  EXPECT_NE(after.st_ino, before.st_ino);   // a new file renamed over the name
  EXPECT_EQ(after.st_mode & 07777, 0640u);  // with the old file's mode
  // The exact listing also proves that no temporary file stays behind.
  EXPECT_EQ(lists.folder.names(), (std::vector<std::string>{"RUSS5.DAT", "keep.tsv"}));

  // A link is followed to its plain file and stays a link.
  std::filesystem::create_directory(lists.folder.path() / "sub");
  lists.folder.write("sub/real.tsv", "old\n");
  std::filesystem::create_symlink("sub/real.tsv", lists.folder.path() / "link.tsv");
  ASSERT_EQ(exportTo(lists, (lists.folder.path() / "link.tsv").string(), true), CommandStatus::Done)
      << lists.report.str();
  // Renaming over the link's own name would turn it into a plain file, so the target has to be
  // resolved first.
  EXPECT_TRUE(std::filesystem::is_symlink(lists.folder.path() / "link.tsv"));
  EXPECT_NE(lists.folder.read("sub/real.tsv").find("yes\tда"), std::string::npos);
  EXPECT_EQ(testing::namesIn(lists.folder.path() / "sub"), std::vector<std::string>{"real.tsv"});
}

TEST(ExportFile, NeverIntoAFolderADevicePipeOrThroughADanglingLink) {
  ListsFolder lists;
  lists.folder.write("RUSS5.DAT", kList);
  const std::filesystem::path folder = lists.folder.path() / "folder.tsv";
  std::filesystem::create_directory(folder);
  const std::filesystem::path pipe = lists.folder.path() / "pipe.tsv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path dangling = lists.folder.path() / "dangling.tsv";
  std::filesystem::create_symlink("missing.tsv", dangling);
  // The kind of file counts before the replace flag: without it these give FileError, not the
  // NothingWritten of an existing plain file. The pipe has no reader, so a blocking open for
  // writing would hang the test.
  for (const std::filesystem::path& path : {folder, pipe, std::filesystem::path("/dev/null")}) {
    for (bool replace : {false, true}) {
      EXPECT_EQ(exportTo(lists, path.string(), replace), CommandStatus::FileError) << path;
    }
  }
  // A link is a name that exists; replacing it never makes the file it names.
  EXPECT_EQ(exportTo(lists, dangling.string()), CommandStatus::NothingWritten);
  EXPECT_EQ(exportTo(lists, dangling.string(), true), CommandStatus::FileError);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_FALSE(std::filesystem::exists(lists.folder.path() / "missing.tsv"));
  EXPECT_NE(lists.report.str().find("cannot write shown.tsv: not a plain file"), std::string::npos)
      << lists.report.str();
  // Failures are told in words, with no error number in brackets.
  EXPECT_EQ(lists.report.str().find("(error"), std::string::npos) << lists.report.str();
}

TEST(NewFiles, AnImportedListAndAnExportTakeTheUmasksMode) {
  for (const mode_t mask : {022, 077, 002}) {
    // The umask belongs to the whole process, so it is put back before the modes are checked. The
    // checks in between are EXPECT, since a failing ASSERT would return with the mask still
    // changed.
    const mode_t old = ::umask(mask);
    ListsFolder lists;
    lists.folder.write("d.tsv", "yes\tда\n");
    EXPECT_EQ(lists.import(deckRequest("d.tsv", "5")), CommandStatus::Done) << lists.report.str();
    EXPECT_EQ(exportTo(lists, (lists.folder.path() / "out.tsv").string()), CommandStatus::Done);
    ::umask(old);
    // Masks 022 and 002 both give 0644, and 077 gives 0600. The 002 case shows that group write is
    // never asked for. A failure prints the mask in decimal, 022 as 18.
    EXPECT_EQ(modeOf(lists.folder.path() / "RUSS5.DAT"), 0644u & ~mask) << mask;
    EXPECT_EQ(modeOf(lists.folder.path() / "out.tsv"), 0644u & ~mask) << mask;
  }
}

TEST(CommandMessages, NameListsAsTheyAreOnDiskAndEndInWords) {
  ListsFolder lists;
  // Lower case on purpose: the import must find list 3 under this name and quote it as spelled
  // here.
  lists.folder.write("russ3.dat", kList);
  lists.folder.write("d.tsv", "yes\tда\n");
  EXPECT_EQ(lists.import(deckRequest("d.tsv", "3")), CommandStatus::NothingWritten);
  EXPECT_NE(lists.report.str().find("list 3 (russ3.dat) exists"), std::string::npos)
      << lists.report.str();
  std::ostringstream out;
  ExportRequest missing;
  missing.numberText = "4";
  EXPECT_EQ(exportList(lists.console, missing, out, lists.report), CommandStatus::FileError);
  // With no file on disk to take a spelling from, the message falls back to the upper-case name.
  EXPECT_NE(lists.report.str().find("cannot read list 4 (RUSS4.DAT): no such file."),
            std::string::npos)
      << lists.report.str();
  EXPECT_EQ(lists.report.str().find("Russ"), std::string::npos) << lists.report.str();
  EXPECT_EQ(lists.report.str().find("(error"), std::string::npos) << lists.report.str();
}

}  // namespace
}  // namespace quillow
