// The file channels: fields, open modes, names on disk, renames, listings and saved images.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "console/errors.h"
#include "console_fixture.h"

namespace quillow::testing {
namespace {

TEST(FileServices, ReadFieldRules) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> fields;
    bool atEndAfter;  // nothing left to read once the fields are read
  };
  // Each case lists the contents and the fields expected in order. In the last one three blanks
  // remain unread, so the end is not yet reported although no further field follows.
  const std::vector<Case> cases = {
      {"a word pair as the lists hold it",
       "yes,\x86"
       "a,",
       {"yes",
        "\x86"
        "a"},
       true},
      {"leading blanks skipped", "   abc,  def", {"abc", "def"}, true},
      {"trailing blanks dropped, inner ones kept", "a b c   ,x", {"a b c", "x"}, true},
      {"quoted field runs to the next quote", "\"a, b\",c", {"a, b", "c"}, true},
      {"quoted field keeps its blanks", "\"  pad  \"  ,z", {"  pad  ", "z"}, true},
      {"empty field between commas", "a,,b", {"a", "", "b"}, true},
      {"CR LF ends a field and is consumed", "ab\r\ncd\r\n", {"ab", "cd"}, true},
      {"LF alone ends a field", "ab\ncd", {"ab", "cd"}, true},
      {"CR LF after a quoted field", "\"q\"\r\nr", {"q", "r"}, true},
      {"last field without a delimiter", "one,two", {"one", "two"}, true},
      {"unread rest", "first,second,third", {"first"}, false},
      {"blanks only left", "x,   ", {"x"}, false},
  };
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.folder.write("FIELDS.DAT", c.content);
    f.console.OpenFile("fields.dat", FileMode::Input, 1);
    for (const std::string& expected : c.fields) {
      // The end must not be reported while a field is still to come, since callers loop on it;
      // this includes the empty field in "a,,b".
      EXPECT_FALSE(f.console.AtEndOfFile(1)) << c.name;
      EXPECT_EQ(f.console.ReadField(1), expected) << c.name;
    }
    EXPECT_EQ(f.console.AtEndOfFile(1), c.atEndAfter) << c.name;
    // Reading on is tried only where the end has been reached, as in the other cases there are
    // still characters to read.
    if (c.atEndAfter) {
      EXPECT_EQ(raisedBy([&] { f.console.ReadField(1); }), error::kInputPastEnd) << c.name;
    }
  }
}

TEST(FileServices, AnEmptyFileIsAtItsEndAndReadingRaises62) {
  ConsoleFixture f;
  f.folder.write("EMPTY.DAT", "");
  f.console.OpenFile("EMPTY.DAT", FileMode::Input, 3);
  EXPECT_TRUE(f.console.AtEndOfFile(3));
  EXPECT_EQ(raisedBy([&] { f.console.ReadField(3); }), error::kInputPastEnd);
}

TEST(FileServices, OpenModes) {
  ConsoleFixture f;
  Console& console = f.console;
  // Input: the file must exist.
  EXPECT_EQ(raisedBy([&] { console.OpenFile("RUSS9.DAT", FileMode::Input, 1); }),
            error::kFileNotFound);
  // A failed open must leave the channel closed, and the check after it shows that no empty file
  // was created.
  EXPECT_FALSE(console.files().IsOpen(1));
  EXPECT_TRUE(f.folder.names().empty());

  // Output empties an existing file.
  f.folder.write("OLD.DAT", "old contents");
  // Nothing is written between opening and closing, so the emptying comes from the open mode
  // alone.
  console.OpenFile("OLD.DAT", FileMode::Output, 1);
  console.CloseAll();
  EXPECT_EQ(f.folder.read("OLD.DAT"), "");

  // Append creates a missing file, then adds at its end.
  console.OpenFile("new.dat", FileMode::Append, 3);
  console.WriteText(3, "ab");
  console.CloseAll();
  console.OpenFile("NEW.DAT", FileMode::Append, 3);
  // Separate writes are joined with nothing between them, across closing and reopening too: "ab",
  // "cd" and "e," give "abcde,". The commas between fields are the caller's to write.
  console.WriteText(3, "cd");
  console.WriteText(3, "e,");
  console.CloseAll();
  EXPECT_EQ(f.folder.read("NEW.DAT"), "abcde,");
  console.CloseAll();  // harmless when nothing is open
  EXPECT_EQ(f.folder.names(), (std::vector<std::string>{"NEW.DAT", "OLD.DAT"}));
}

TEST(FileServices, NamesAreUpperCaseOnDiskAndFoundIgnoringCase) {
  ConsoleFixture f;
  Console& console = f.console;
  // No file of this name exists yet, so the name on disk is made from the given one, in upper
  // case.
  console.OpenFile("Russ1.DAT", FileMode::Output, 1);
  console.WriteText(1, "one,");
  console.CloseAll();
  EXPECT_EQ(f.folder.names(), std::vector<std::string>{"RUSS1.DAT"});

  // An existing lower-case file is the one used, in every mode; no second file appears.
  f.folder.write("russ2.dat", "two,");
  // The existing file keeps its lower-case name; upper-casing without a look-up first would create
  // a second file on a disk that tells the cases apart.
  console.OpenFile("Russ2.DAT", FileMode::Append, 1);
  console.WriteText(1, "more,");
  console.CloseAll();
  console.OpenFile("RUSS2.DAT", FileMode::Input, 3);
  EXPECT_EQ(console.ReadField(3), "two");
  EXPECT_EQ(console.ReadField(3), "more");
  console.CloseAll();
  // Output mode must also empty the file it finds and not make a new one beside it.
  console.OpenFile("RUSS2.DAT", FileMode::Output, 1);
  console.WriteText(1, "new,");
  console.CloseAll();
  EXPECT_EQ(f.folder.names(), (std::vector<std::string>{"RUSS1.DAT", "russ2.dat"}));
  EXPECT_EQ(f.folder.read("russ2.dat"), "new,");
}

TEST(FileServices, RenameRefusesAnExistingNameAndAMissingOldOne) {
  ConsoleFixture f;
  Console& console = f.console;
  f.folder.write("dummy", "scratch");
  f.folder.write("RUSS1.DAT", "list one,");
  EXPECT_EQ(raisedBy([&] { console.RenameFile("dummy", "Russ1.DAT"); }), error::kFileAlreadyExists);
  // After the refusal both files are checked, because a rename that replaced its target would lose
  // the list.
  EXPECT_EQ(f.folder.read("dummy"), "scratch");
  EXPECT_EQ(f.folder.read("RUSS1.DAT"), "list one,");
  // Also when the existing name differs in case.
  f.folder.write("russ3.dat", "three,");
  // On a disk that tells upper and lower case apart these are two different names, so the host
  // would allow the rename; the refusal has to come from the look-up that ignores case.
  EXPECT_EQ(raisedBy([&] { console.RenameFile("dummy", "RUSS3.DAT"); }), error::kFileAlreadyExists);
  EXPECT_EQ(f.folder.read("russ3.dat"), "three,");

  EXPECT_EQ(raisedBy([&] { console.RenameFile("nothing", "RUSS2.DAT"); }), error::kFileNotFound);
  EXPECT_FALSE(f.folder.exists("RUSS2.DAT"));

  // The old name is found in its lower-case spelling, and the new name is put on disk in upper
  // case.
  console.RenameFile("dummy", "Russ2.DAT");
  EXPECT_EQ(f.folder.names(), (std::vector<std::string>{"RUSS1.DAT", "RUSS2.DAT", "russ3.dat"}));
  EXPECT_EQ(f.folder.read("RUSS2.DAT"), "scratch");
}

TEST(FileServices, ListFilesPrintsTheFolderTheNamesFourToALineAndTheFreeSpace) {
  ConsoleFixture f;
  Console& console = f.console;
  for (const char* name :
       {"RUSS1.DAT", "RUSS2.DAT", "russ10.dat", "RUSS3.DAT", "RUSS4.DAT", "Russ5.Dat"}) {
    f.folder.write(name, "x,");
  }
  f.folder.write("OTHER.TXT", "");
  f.folder.write("RUSS6.DATA", "");  // a longer extension does not match "*.DAT"
  console.SetScreenMode(ScreenMode::TextScreen);
  console.MoveCursor(3, 1);
  // The free space is read before and after the listing: other programs write on the same disk.
  std::uint64_t freeBefore = 0;
  ASSERT_EQ(f.host.freeSpace(freeBefore), 0);
  // The pattern is given in lower case and matches names in any spelling.
  console.ListFiles("russ*.dat");
  const TextScreen& screen = console.textScreen();
  const std::string folderName = f.files.folderName();
  EXPECT_EQ(textAt(screen, 3, 1, static_cast<int>(folderName.size())), folderName);
  // One entry takes 18 columns: the name filled up to 8, the dot, 3 for the extension and 6
  // blanks. Names longer than 8 would be cut by the resize, and none are used here.
  auto entry = [](const std::string& stem, const std::string& extension) {
    std::string padded = stem;
    padded.resize(8, ' ');
    return padded + "." + extension + std::string(6, ' ');
  };
  // Four entries take 72 of the 80 columns. The order is by characters and not by number, so
  // RUSS10 comes before RUSS2.
  EXPECT_EQ(textAt(screen, 4, 1, 80), entry("RUSS1", "DAT") + entry("RUSS10", "DAT") +
                                          entry("RUSS2", "DAT") + entry("RUSS3", "DAT") +
                                          std::string(8, ' '));
  // The two remaining entries take 36 columns and the other 44 are blank.
  EXPECT_EQ(textAt(screen, 5, 1, 80),
            entry("RUSS4", "DAT") + entry("RUSS5", "DAT") + std::string(44, ' '));
  const std::string freeLine = screen.rowText(6);
  std::smatch match;
  // The line is one blank, the digits, the words and then blanks to the end of the row; the digits
  // are captured for the comparison below.
  ASSERT_TRUE(std::regex_match(freeLine, match, std::regex(R"( (\d+) Bytes free *)"))) << freeLine;
  std::uint64_t freeAfter = 0;
  ASSERT_EQ(f.host.freeSpace(freeAfter), 0);
  const double shown = std::stod(match[1].str());
  const double slack = 64.0 * 1024 * 1024;
  // The number may lie anywhere between the two readings, and 64 MiB beyond them on either side,
  // because the free space can change between the calls.
  EXPECT_GE(shown, static_cast<double>(std::min(freeBefore, freeAfter)) - slack);
  EXPECT_LE(shown, static_cast<double>(std::max(freeBefore, freeAfter)) + slack);
  // The folder is on row 3, the names on rows 4 and 5 and the free space on row 6, which leaves
  // the cursor at the start of row 7.
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.CursorColumn(), 1);

  // Exactly four names fill one line and the free space follows on the next: no empty line.
  ConsoleFixture four;
  for (const char* name : {"RUSS1.DAT", "RUSS2.DAT", "RUSS3.DAT", "RUSS4.DAT"})
    four.folder.write(name, "");
  // The three lines are the folder, the names and the free space. Ending the line after the fourth
  // name and once more after the list would make it four.
  const std::vector<std::string> lines = four.console.files().ListFileLines("RUSS*.DAT");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].size(), 72u);
  // A search from the back limited to position 0 finds the blank only if the line starts with it.
  EXPECT_EQ(lines[2].rfind(" ", 0), 0u);
  // This uses the first console again, whose cursor still stands on row 7 from the listing above.
  EXPECT_EQ(raisedBy([&] { console.ListFiles("*.XYZ"); }), error::kFileNotFound);
  EXPECT_EQ(console.CursorRow(), 7) << "nothing is printed when nothing matches";
}

TEST(FileServices, LoadImageFile) {
  ConsoleFixture f;
  Console& console = f.console;
  std::array<std::uint8_t, 12> buffer{};
  EXPECT_EQ(raisedBy([&] { console.LoadImageFile("PICTURE.BIN", buffer); }), error::kFileNotFound);

  // The header has 7 bytes: the mark, two for the segment, two for the offset and two for the
  // length, low byte first. Here the length of 2 fits the data, so the mark 0xFE is what is
  // refused.
  f.folder.write("BAD.BIN", std::string("\xFE\0\0\0\0\x02\0AB", 9));
  EXPECT_EQ(raisedBy([&] { console.LoadImageFile("BAD.BIN", buffer); }), error::kBadFileFormat);

  // Segment and offset are ignored; `length` bytes go to the buffer from its first byte.
  buffer.fill(0xEE);
  // The length field says 5 while 8 bytes of data follow, so "FGH" must not be copied. The size 15
  // is 7 + 8 and is given because the header contains a zero byte.
  f.folder.write("PICTURE.BIN", std::string("\xFD\x12\x34\x56\x78\x05\x00"
                                            "ABCDEFGH",
                                            15));
  EXPECT_EQ(console.LoadImageFile("picture.bin", buffer), 5u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "ABCDE");
  // The first byte behind the data and the last byte of the buffer still hold the filler, so
  // nothing was written past the five bytes.
  EXPECT_EQ(buffer[5], 0xEE);
  EXPECT_EQ(buffer[11], 0xEE);

  // A name with a folder in it is a path, taken as it stands (no upper-casing).
  std::filesystem::create_directory(f.folder.path() / "data");
  // The folder and the file are both in lower case, so a path put into upper case would not be
  // found on a disk that tells the cases apart.
  f.folder.write("data/pic.bin", std::string("\xFD\0\0\0\0\x01\x00"
                                             "Q",
                                             8));
  EXPECT_EQ(console.LoadImageFile("data/pic.bin", buffer), 1u);
  EXPECT_EQ(buffer[0], 'Q');

  // A length beyond the data copies the data there is.
  buffer.fill(0xEE);
  // The length field is 0x20, or 32, which is more than the 3 bytes of data and more than the 12
  // bytes of the buffer. The count returned is the number of bytes really copied.
  f.folder.write("SHORT.BIN", std::string("\xFD\0\0\0\0\x20\x00"
                                          "XYZ",
                                          10));
  EXPECT_EQ(console.LoadImageFile("SHORT.BIN", buffer), 3u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), "XYZ");
  EXPECT_EQ(buffer[3], 0xEE);
}

}  // namespace
}  // namespace quillow::testing
