// The command line: the parser by a table, and the real program's options, commands and statuses.
#include "app/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "case_names.h"
#include "harness.h"

namespace quillow {
namespace {

using testing::Ran;
using testing::runQuillowBinary;

using testing::TempFolder;

// One row of the parser table. The parsed text must contain `says`, so a usage error row names the
// word the message has to blame, such as the "8" that follows a complete "import d.tsv 7".
struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  CommandKind kind;
  const char* says;  // a part of the text (help, version, usage error)
};

class ParsedArguments : public ::testing::TestWithParam<ParseCase> {};

// Runs once for each table row. Both checks stream the row's name and the parsed text, so a
// failure shows which row broke and what the parser said.
TEST_P(ParsedArguments, KindAndText) {
  const ParseCase& c = GetParam();
  // The second argument is the program's version text; the "version" row expects the same words
  // back in `line.text`, so the two strings must be changed together.
  const CommandLine line = parseCommandLine(c.arguments, "Quillow 1.1 (build 1.1.0)");
  EXPECT_EQ(line.kind, c.kind) << c.name << ": " << line.text;
  EXPECT_NE(line.text.find(c.says), std::string::npos) << c.name << ": " << line.text;
}

// The rows cover each command kind and the ways to misuse it. Scales 0 and 9 are both refused
// while 3 is accepted further down, so the limits lie between 1 and 8. Rows with two conflicting
// options look for "excludes", and rows without a list number look for the capital N of the
// message.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsedArguments,
    ::testing::Values(
        ParseCase{"nothing", {}, CommandKind::Run, ""},
        ParseCase{"help", {"--help"}, CommandKind::Help, "--russian-column"},
        ParseCase{"short help", {"-h"}, CommandKind::Help, "--user-lists"},
        ParseCase{"version", {"--version"}, CommandKind::Version, "Quillow 1.1 (build 1.1.0)"},
        ParseCase{"unknown option", {"--colour"}, CommandKind::UsageError, "--colour"},
        ParseCase{"unknown command", {"frobnicate"}, CommandKind::UsageError, "frobnicate"},
        ParseCase{"lists without its folder", {"--lists"}, CommandKind::UsageError, "--lists"},
        ParseCase{"lists and user lists",
                  {"--lists", "x", "--user-lists"},
                  CommandKind::UsageError,
                  "excludes"},
        ParseCase{
            "window and terminal", {"--window", "--terminal"}, CommandKind::UsageError, "excludes"},
        ParseCase{"scale 0", {"--scale", "0"}, CommandKind::UsageError, "--scale"},
        ParseCase{"scale 9", {"--scale", "9"}, CommandKind::UsageError, "--scale"},
        ParseCase{"scale word", {"--scale", "big"}, CommandKind::UsageError, "--scale"},
        ParseCase{"export without N", {"export"}, CommandKind::UsageError, "N"},
        ParseCase{"export bad format",
                  {"export", "7", "--format", "doc"},
                  CommandKind::UsageError,
                  "doc"},
        ParseCase{"import without N", {"import", "deck.tsv"}, CommandKind::UsageError, "N"},
        ParseCase{"import bad column",
                  {"import", "d.tsv", "7", "--russian-column", "0"},
                  CommandKind::UsageError,
                  "--russian-column"},
        ParseCase{"import extra", {"import", "d.tsv", "7", "8"}, CommandKind::UsageError, "8"},
        ParseCase{"lists extra", {"lists", "7"}, CommandKind::UsageError, "7"},
        ParseCase{"lists", {"--lists", "dir", "lists"}, CommandKind::Lists, ""},
        ParseCase{"export", {"export", "07", "out.csv"}, CommandKind::Export, ""},
        ParseCase{
            "import", {"import", "d.tsv", "7", "--split", "--dry-run"}, CommandKind::Import, ""}),
    testing::caseName<ParseCase>);

// Checks the fields behind the kind, which the table above leaves out. It can share the suite name
// with the fixture because the table's tests are registered under "Table/ParsedArguments".
TEST(ParsedArguments, EveryValueLandsInTheRecord) {
  const CommandLine run =
      parseCommandLine({"--lists", "/x", "--window", "--scale", "3", "--fullscreen"}, "");
  EXPECT_EQ(run.listsPlace, ListsPlace::Folder);
  EXPECT_EQ(run.listsFolder, "/x");
  EXPECT_EQ(run.display, DisplayChoice::Window);
  EXPECT_EQ(run.window.scale, 3);
  EXPECT_TRUE(run.window.fullscreen);
  EXPECT_EQ(parseCommandLine({"--user-lists", "--terminal"}, "").listsPlace,
            ListsPlace::UserFolder);
  EXPECT_EQ(parseCommandLine({"--terminal"}, "").display, DisplayChoice::Terminal);
  const CommandLine exported =
      parseCommandLine({"export", "07", "out.txt", "--format", "kvtml"}, "");
  // The number stays text as typed: "07" names RUSS07.DAT, a different list from "7", so turning
  // it into an integer would lose the leading zero.
  EXPECT_EQ(exported.exportRequest.numberText, "07");
  EXPECT_EQ(exported.exportRequest.file, "out.txt");
  // The format given by --format stands even though the file name ends in .txt.
  EXPECT_EQ(exported.exportRequest.format, DeckFormat::Kvtml);
  // Without a file name the field stays unset instead of holding an empty name; the program then
  // exports to its standard output.
  EXPECT_FALSE(parseCommandLine({"export", "7"}, "").exportRequest.file.has_value());
  const CommandLine imported = parseCommandLine(
      {"import", "d.csv", "9", "--format", "tsv", "--russian-column", "2", "--replace", "--strict"},
      "");
  EXPECT_EQ(imported.importRequest.file, "d.csv");
  EXPECT_EQ(imported.importRequest.numberText, "9");
  EXPECT_EQ(imported.importRequest.format, DeckFormat::Tsv);
  EXPECT_EQ(imported.importRequest.russianColumn, 2);
  EXPECT_TRUE(imported.importRequest.replace && imported.importRequest.strict);
  // The flags left off the command line must stay false, which shows that --replace and --strict
  // do not set their neighbours.
  EXPECT_FALSE(imported.importRequest.split || imported.importRequest.dryRun);
}

TEST(ProgramCommandLine, HelpVersionAndUsageErrorsWithTheirStatuses) {
  TempFolder folder;
  const Ran help = runQuillowBinary(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  // A new option or command belongs in this list too, or its absence from the help goes unnoticed.
  for (const char* option :
       {"--lists", "--user-lists", "--window", "--terminal", "--scale", "--fullscreen", "--version",
        "lists", "export", "import", "--split", "--dry-run", "--strict", "--replace",
        "--russian-column", "--format"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Ran version = runQuillowBinary(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind from position 0 can match only at the start of the output. The closing bracket is left
  // out of the expected text, so a longer build number still passes.
  EXPECT_EQ(version.out.rfind("Quillow 1.1 (build 1.1.0", 0), 0u) << version.out;
  // The first element spells out its type because the loop deduces the element type from it; the
  // bare braces after it are then converted to string vectors.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--nonsense"},
                                                {"--scale", "12"},
                                                {"--window", "--terminal"},
                                                {"--lists", ".", "--user-lists"},
                                                {"export"},
                                                {"import", "x.tsv"},
                                                {"import", "x.tsv", "1", "--format", "doc"}}) {
    const Ran ran = runQuillowBinary(folder, wrong);
    EXPECT_EQ(ran.status, 64) << wrong[0];
    EXPECT_EQ(ran.err.substr(0, 9), "quillow: ") << ran.err;
    EXPECT_NE(ran.err.find("\nTry 'quillow --help' for more information.\n"), std::string::npos)
        << ran.err;
    // Two line ends in all: one for the message and one for the hint to try --help.
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 2) << ran.err;
  }
  EXPECT_TRUE(folder.names().empty());  // nothing started, nothing written
}

TEST(ProgramCommandLine, ListsFolderAndDisplaysThatCannotBeUsedEndWithStatusOne) {
  TempFolder folder;
  // A plain file, used below where --lists needs a folder.
  folder.write("plain", "");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--lists", "missing", "lists"},
        {"--lists", "plain", "lists"},
        {"--lists", "missing"},
        {"--window"}}) {
    // These command lines parse, but the place or display they ask for cannot be used. That gives
    // status 1 and a single line of error, without the --help hint that follows a usage error with
    // status 64.
    const Ran ran = runQuillowBinary(folder, arguments);
    EXPECT_EQ(ran.status, 1) << arguments[0] << " " << arguments.back();
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  }
  EXPECT_NE(runQuillowBinary(folder, {"--window"}).err.find("cannot open a window"),
            std::string::npos);
  EXPECT_NE(runQuillowBinary(folder, {"--terminal"}).status, 0);  // TERM=dumb places no cursor
}

TEST(ProgramCommandLine, ImportExportAndListsThroughTheRealProgram) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "lists");
  folder.write("deck.csv", "English,Russian\nyes,да\nno,нет\nsomebody,кто-то\n");
  const Ran imported = runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", "07"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(
      imported.err,
      "deck.csv: line 4: Russian holds - (its key types ю), which cannot be typed in Russian\n"
      "Wrote 2 pairs; refused 1 row (untypeable mark 1); dropped 0 stress marks.\nList 07.\n");
  // The list holds letter codes for the Russian: byte 0x86 (134) is д. The literal is split after
  // \x86 and \x95 because the a or e that follows is also a hex digit and would be taken into the
  // escape.
  EXPECT_EQ(folder.read("lists/RUSS07.DAT"),
            "yes,\x86"
            "a,no,\x95"
            "e\x98,");
  // The same import again, without --replace, is refused because list 07 is already there.
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", "07"}).status,
            65);  // exists
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "none.csv", "8"}).status, 74);
  // The byte 0xFF never occurs in UTF-8, so this file exists and opens but cannot be read as text:
  // status 65, where the missing file above gave 74.
  folder.write("bad.tsv", "yes\t\xFF\n");
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "bad.tsv", "8"}).status, 65);

  const Ran listed = runQuillowBinary(folder, {"--lists", "lists", "lists"});
  EXPECT_EQ(listed.status, 0);
  // Matching the whole output also shows that the refused second import left list 07 at two pairs
  // and that the failed imports into list 8 added no line.
  EXPECT_EQ(listed.out, "07  2 pairs  yes = да\n");
  const Ran exported = runQuillowBinary(folder, {"--lists", "lists", "export", "07"});
  EXPECT_EQ(exported.status, 0);
  // With neither a file nor --format, the deck goes to standard output as tab-separated text, and
  // the stored letter codes come back as Cyrillic.
  EXPECT_EQ(exported.out,
            "#separator:tab\n#html:false\n#columns:English\tRussian\nyes\tда\nno\tнет\n");
  // No --format here: the .kvtml ending alone chooses the format.
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "07", "back.kvtml"}).status, 0);
  EXPECT_NE(folder.read("back.kvtml").find("<text>нет</text>"), std::string::npos);
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "7"}).status,
            74);  // 7 is not 07
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "1000"}).status, 65);
  // An ending that names no known format counts as a usage error, 64, while the list number 1000
  // above is refused with 65.
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "export", "07", "x.doc"}).status, 64);
}

TEST(ProgramCommandLine, UserListsAreMadePrivateUnderTheDataFolder) {
  TempFolder folder;
  // The data folder does not exist yet, so the program has to make both it and the quillow folder
  // inside it.
  const std::string data = "XDG_DATA_HOME=" + (folder.path() / "data").string();
  // Merely listing is enough to create the folder; no import has run at this point.
  const Ran ran = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(ran.status, 0) << ran.err;
  const std::filesystem::path made = folder.path() / "data" / "quillow";
  ASSERT_TRUE(std::filesystem::is_directory(made));
  struct stat facts {};
  ASSERT_EQ(::stat(made.c_str(), &facts), 0);
  // The mask drops the file type bits and keeps the permissions. 0700 lets the owner read, write
  // and enter, and gives group and others nothing.
  EXPECT_EQ(facts.st_mode & 0777, 0700u);
  folder.write("d.tsv", "yes\tда\n");
  EXPECT_EQ(runQuillowBinary(folder, {"--user-lists", "import", "d.tsv", "1"}, {data}).status, 0);
  // The list typed as "1" becomes RUSS1.DAT, with no zero added.
  EXPECT_EQ(folder.read("data/quillow/RUSS1.DAT"),
            "yes,\x86"
            "a,");
}

}  // namespace
}  // namespace quillow
