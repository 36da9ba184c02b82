// The real program's options, commands and statuses on its command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "console/version.h"
#include "harness.h"
#include "quillow_binary.h"

namespace quillow {
namespace {

using testing::namesIn;
using testing::Ran;
using testing::readFile;
using testing::runQuillowBinary;
using testing::TempFolder;
using testing::writeFile;

// Three kinds of run are told apart here: help and version end with 0, and a command line that
// cannot be accepted ends with 64, the number sysexits.h gives EX_USAGE. The usage cases run in
// the same folder as the rest, so the check at the end covers them all.
TEST(ProgramCommandLine, HelpVersionAndUsageErrorsWithTheirStatuses) {
  TempFolder folder;
  const Ran help = runQuillowBinary(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  // Each name is looked for as a substring of the help text, so wording, order and layout of the
  // help can change without touching this test.
  for (const char* option :
       {"--lists", "--user-lists", "--window", "--terminal", "--scale", "--fullscreen", "--version",
        "lists", "export", "import", "--split", "--dry-run", "--strict", "--replace",
        "--russian-column", "--format"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Ran version = runQuillowBinary(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match nowhere but at the start, so this is a starts-with test;
  // whatever follows the version number is left open.
  EXPECT_EQ(version.out.rfind(std::string(kProgramTitle) + " (build " + kProgramVersion, 0), 0u)
      << version.out;
  // The first element spells out its type because the range's type is deduced from it; the bare
  // braces after it give nothing to deduce from. No x.tsv exists in the folder, yet both import
  // cases expect 64 and not the 74 of an unreadable file, so the arguments must be judged before
  // the input is opened.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--nonsense"},
                                                {"--scale", "12"},
                                                {"--window", "--terminal"},
                                                {"--lists", ".", "--user-lists"},
                                                {"export"},
                                                {"import", "x.tsv"},
                                                {"import", "x.tsv", "1", "--format", "doc"}}) {
    const Ran ran = runQuillowBinary(folder, wrong);
    EXPECT_EQ(ran.status, 64) << wrong[0];
    // 9 is the length of "quillow: " with its blank.
    EXPECT_EQ(ran.err.substr(0, 9), "quillow: ") << ran.err;
    EXPECT_NE(ran.err.find("\nTry 'quillow --help' for more information.\n"), std::string::npos)
        << ran.err;
    // Two line ends mean one line of complaint and one line of hint. The search above starts with
    // a line end, which forces the hint onto a line of its own.
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 2) << ran.err;
  }
  EXPECT_TRUE(folder.names().empty());  // nothing started, nothing written
}

// These command lines are well formed, so they must end with 1 and not with the 64 of a usage
// error: what fails is the folder or the display they name.
TEST(ProgramCommandLine, ListsFolderAndDisplaysThatCannotBeUsedEndWithStatusOne) {
  TempFolder folder;
  // An empty file gives a name that exists but is no folder, a different failure from the name
  // "missing", which does not exist at all.
  folder.write("plain", "");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--lists", "missing", "lists"},
        {"--lists", "plain", "lists"},
        {"--lists", "missing"},
        {"--window"}}) {
    const Ran ran = runQuillowBinary(folder, arguments);
    EXPECT_EQ(ran.status, 1) << arguments[0] << " " << arguments.back();
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  }
  // The folder is named in full, whatever the command line called it.
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "./missing", "lists"}).err,
            "Quillow cannot use the lists folder: " + (folder.path() / "missing").string() +
                " does not exist.\n");
  // This needs a child environment without a reachable display; on a desktop session passed
  // through to the child, the window would open and the test would fail.
  EXPECT_NE(runQuillowBinary(folder, {"--window"}).err.find("cannot open a window"),
            std::string::npos);
  EXPECT_NE(runQuillowBinary(folder, {"--terminal"}).status, 0);  // TERM=dumb places no cursor
  // A Wayland session that cannot be reached: one line of the program's own, naming both
  // variables; the Wayland library's own complaint does not reach standard error.
  const Ran wayland =
      runQuillowBinary(folder, {"--window"}, {"WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR="});
  EXPECT_EQ(wayland.status, 1);
  EXPECT_EQ(wayland.err,
            "Quillow cannot open a window (the Wayland display wayland-9 (WAYLAND_DISPLAY) cannot "
            "be opened, and DISPLAY is not set).\n");
}

// The steps build on each other: the first import writes list 07, and the later refusal to
// overwrite it, the listing and the exports all read that same file. Moving a step changes what
// the following ones find.
TEST(ProgramCommandLine, ImportExportAndListsThroughTheRealProgram) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "lists");
  // Four lines for four fates: a heading, two pairs that can be typed, and a word whose hyphen
  // cannot. Hence 2 pairs written and 1 row refused below.
  folder.write("deck.csv", "English,Russian\nyes,да\nno,нет\nsomebody,кто-то\n");
  const Ran imported = runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", "07"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(
      imported.err,
      "deck.csv: line 1 (English, Russian) names the columns; it is not a pair\n"
      "deck.csv: line 4: Russian holds - (its key types ю), which cannot be typed in Russian\n"
      "English from column 1, Russian from column 2.\n"
      "Wrote 2 pairs; refused 1 row (untypeable mark 1); dropped 0 stress marks.\nList 07.\n");
  // Each word ends with a comma, the last one included. The literals are split because a hex
  // escape swallows every hex digit after it: \x86 followed directly by a would be read as one
  // escape. The file name keeps the zero of 07.
  EXPECT_EQ(folder.read("lists/RUSS07.DAT"),
            "yes,\x86"
            "a,no,\x95"
            "e\x98,");
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", "07"}).status,
            65);  // exists
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "none.csv", "8"}).status, 74);
  // \xE9 opens a three-byte sequence in UTF-8, but a tab follows it, so the file is not valid
  // UTF-8 and is refused as bad data (65), while the missing none.csv above is an input error
  // (74).
  folder.write("bad.tsv", "caf\xE9\t\xE4\xE0\n");
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "bad.tsv", "8"}).status, 65);

  const Ran listed = runQuillowBinary(folder, {"--lists", "lists", "lists"});
  EXPECT_EQ(listed.status, 0);
  // The exact match also shows that neither failed import left a list 8 behind.
  EXPECT_EQ(listed.out, "07  2 pairs  yes = да\n");
  const Ran exported = runQuillowBinary(folder, {"--lists", "lists", "export", "07"});
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out,
            "#separator:tab\n#html:false\n#columns:English\tRussian\nyes\tда\nno\tнет\n");
  // No --format is given, so the file name's ending chooses the format: .kvtml yields XML, and
  // x.doc at the end of this test is a usage error.
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "07", "back.kvtml"}).status, 0);
  EXPECT_NE(folder.read("back.kvtml").find("<text>нет</text>"), std::string::npos);
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "7"}).status,
            74);  // 7 is not 07
  // A list number that is none is a bad value, as the usage table says.
  for (const char* number : {"1000", "abc", "3.0", "+3"}) {
    const Ran refused = runQuillowBinary(folder, {"--lists", "lists", "export", number});
    EXPECT_EQ(refused.status, 64) << number;
    EXPECT_NE(refused.err.find("Try 'quillow --help'"), std::string::npos) << refused.err;
    EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", number}).status,
              64)
        << number;
  }
  // The three exports to back.kvtml belong in this order: the first creates it, this one is
  // refused because it is there, and --replace then lets the same command through.
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "07", "back.kvtml"}).status,
            65);  // the file exists
  EXPECT_EQ(
      runQuillowBinary(folder, {"--lists", "lists", "export", "07", "back.kvtml", "--replace"})
          .status,
      0);
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "07", "x.doc"}).status, 64);
}

// A dash for FILE is the standard input or output, never a file of that name.
TEST(ProgramCommandLine, ADashImportsFromTheInputAndExportsToTheOutput) {
  TempFolder folder;
  folder.write("deck.txt", "yes\tда\nno\tнет\n");
  folder.write("deck.csv", "English,Russian\ncat,кошка\n");
  folder.write("bad.txt", "caf\xE9\t\xE4\xE0\n");
  const struct {
    const char* arguments;
    const char* input;
    int status;
    // Compared as a prefix, since "No lists in " is followed by more text.
    const char* listed;  // what `lists` says after the run
    const char* says;    // a part of the standard error
  } cases[] = {
      {"import - 3", "deck.txt", 0, "3   2 pairs  yes = да\n", "Wrote 2 pairs"},
      {"import - 3 --format csv", "deck.csv", 0, "3   1 pair  cat = кошка\n", "Wrote 1 pair"},
      {"import - 3", "bad.txt", 65, "No lists in ", "the standard input is refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Without this the second case would meet the list of the first and be refused as existing,
    // and the third would not find the folder without lists. On the first round there is nothing
    // to remove, which std::filesystem::remove reports by returning false, not by throwing.
    std::filesystem::remove(folder.path() / "RUSS3.DAT");
    const Ran ran =
        testing::runQuillowInShell(folder, "", c.arguments, std::string("< ") + c.input);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(runQuillowBinary(folder, {"lists"}).out.rfind(c.listed, 0), 0u);
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    EXPECT_FALSE(folder.exists("-"));
  }
  // The last case of the loop left no list 3, so it is imported again; the exports below depend on
  // it, hence ASSERT.
  ASSERT_EQ(testing::runQuillowInShell(folder, "", "import - 3", "< deck.txt").status, 0);
  EXPECT_EQ(testing::runQuillowInShell(folder, "", "export 3 -", "> out.tsv").status, 0);
  // A dash and no file name at all must give the same bytes.
  EXPECT_EQ(folder.read("out.tsv"), runQuillowBinary(folder, {"export", "3"}).out);
  EXPECT_NE(folder.read("out.tsv").find("no\tнет\n"), std::string::npos);
  EXPECT_EQ(testing::runQuillowInShell(folder, "", "export 3 - --format csv", "> out.csv").status,
            0);
  EXPECT_NE(folder.read("out.csv").find("no,нет"), std::string::npos) << folder.read("out.csv");
  EXPECT_FALSE(folder.exists("-"));
}

TEST(ProgramCommandLine, UserListsAreMadePrivateInAFolderOfTheirOwn) {
  TempFolder folder;
  const std::string data = "XDG_DATA_HOME=" + (folder.path() / "data").string();
  // The data folder does not exist yet, and even a command that merely lists must create the whole
  // path.
  const Ran ran = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(ran.status, 0) << ran.err;
  for (const char* made : {"data/quillow", "data/quillow/lists"}) {
    struct stat facts {};
    ASSERT_EQ(::stat((folder.path() / made).c_str(), &facts), 0) << made;
    EXPECT_TRUE(S_ISDIR(facts.st_mode)) << made;
    // The mask drops the file type bits and keeps the permissions: 0700 leaves the owner full
    // access and everyone else none.
    EXPECT_EQ(facts.st_mode & 0777, 0700u) << made;
  }
  folder.write("d.tsv", "yes\tда\n");
  EXPECT_EQ(runQuillowBinary(folder, {"--user-lists", "import", "d.tsv", "1"}, {data}).status, 0);
  EXPECT_EQ(folder.read("data/quillow/lists/RUSS1.DAT"),
            "yes,\x86"
            "a,");
  EXPECT_FALSE(folder.exists("data/quillow/RUSS1.DAT"));
}

// An older version kept the lists in $XDG_DATA_HOME/quillow itself, where an install under
// ~/.local also puts blank1.rus: its interrupted rewrite (of a list with a second name, the
// one kind that is rewritten in place) is put back first, as its own next
// start would have done, then the lists move into the lists folder, one rename each; a name
// the lists folder already has, a link, and everything that is not a list stay where they are.
TEST(ProgramCommandLine, ListsAnOlderVersionLeftMoveIntoTheListsFolder) {
  TempFolder folder;
  const std::string data = "XDG_DATA_HOME=" + (folder.path() / "data").string();
  const std::filesystem::path old = folder.path() / "data" / "quillow";
  // The inner folder is made beforehand so that a list of the same number can already be waiting
  // in it.
  std::filesystem::create_directories(old / "lists");
  const std::map<std::string, std::string> oldFiles = {{"RUSS1.DAT", "one,O\x98,"},
                                                       {"Russ12.DAT", "twelve,\x99,"},
                                                       {"RUSS3.DAT", "three,old,"},
                                                       {"RUSS6.DAT", "six,hal"},
                                                       {"RUSS6.DAT.QUILLOW-BACKUP", "six,O\x98,"},
                                                       {"blank1.rus", "picture"},
                                                       {"notes.txt", "mine"}};
  for (const auto& [name, bytes] : oldFiles) writeFile(old / name, bytes);
  // The link's target is relative to its own folder. It dangles once RUSS1.DAT has moved, and the
  // link itself must still be there by name.
  std::filesystem::create_symlink("RUSS1.DAT", old / "RUSS7.DAT");
  // List 6 has a second name elsewhere: it was being rewritten in place behind its copy.
  std::filesystem::create_hard_link(old / "RUSS6.DAT", folder.path() / "six.dat");
  // The lower-case spelling makes the clash with RUSS3.DAT one that is found without regard to
  // case.
  writeFile(old / "lists" / "russ3.dat", "three,new,");

  const Ran ran = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(ran.status, 0) << ran.err;
  // Names come in byte order, capitals before small letters. RUSS6.DAT.QUILLOW-BACKUP is in
  // neither folder: the copy is gone once it has been put back.
  EXPECT_EQ(namesIn(old), (std::vector<std::string>{"RUSS3.DAT", "RUSS7.DAT", "blank1.rus", "lists",
                                                    "notes.txt"}));
  EXPECT_EQ(namesIn(old / "lists"),
            (std::vector<std::string>{"RUSS1.DAT", "RUSS6.DAT", "Russ12.DAT", "russ3.dat"}));
  EXPECT_EQ(readFile(old / "lists" / "RUSS1.DAT"), "one,O\x98,");
  EXPECT_EQ(readFile(old / "lists" / "Russ12.DAT"), "twelve,\x99,");
  EXPECT_EQ(readFile(old / "lists" / "RUSS6.DAT"), "six,O\x98,");  // put back from its copy
  EXPECT_EQ(readFile(old / "RUSS3.DAT"), "three,old,");
  EXPECT_EQ(readFile(old / "lists" / "russ3.dat"), "three,new,");
  EXPECT_EQ(readFile(old / "blank1.rus"), "picture");
  // The 3 lists moved are 1, 6 and 12. The lists left behind are reported before the count, each
  // with its own reason.
  EXPECT_EQ(ran.err, "Quillow left " + (old / "RUSS3.DAT").string() +
                         " where it was: " + (old / "lists").string() +
                         " holds a list of that name.\n" + "Quillow left " +
                         (old / "RUSS7.DAT").string() + " where it was: it is not a plain file.\n" +
                         "Quillow moved 3 lists from " + old.string() + " to " +
                         (old / "lists").string() + ".\n");
  // The command's own output comes after the move: list 6 is already read from its new place, with
  // the one pair restored from the copy.
  EXPECT_NE(ran.out.find("6   1 pair"), std::string::npos) << ran.out;

  // The next start has nothing more to move, and says only what still stays.
  const Ran again = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(again.err.find("moved"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("left"), std::string::npos) << again.err;
}

}  // namespace
}  // namespace quillow
