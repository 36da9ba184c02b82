// The command line: the parser by a table, and the real program's options, commands and statuses.
#include "app/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/command_help.h"
#include "case_names.h"
#include "frontends/lists_folder.h"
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

struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  CommandKind kind;
  const char* says;  // a part of the text (help, version, usage error)
};

class ParsedArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsedArguments, KindAndText) {
  const ParseCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.arguments, "Quillow 1.1 (build 1.1.0)");
  EXPECT_EQ(line.kind, c.kind) << c.name << ": " << line.text;
  EXPECT_NE(line.text.find(c.says), std::string::npos) << c.name << ": " << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParsedArguments,
    ::testing::Values(
        ParseCase{"nothing", {}, CommandKind::Run, ""},
        ParseCase{"help", {"--help"}, CommandKind::Help, "--russian-column"},
        ParseCase{
            "help names the English column", {"--help"}, CommandKind::Help, "--english-column"},
        ParseCase{"help names the plain export", {"--help"}, CommandKind::Help, "--plain"},
        ParseCase{"short help", {"-h"}, CommandKind::Help, "--user-lists"},
        ParseCase{"version", {"--version"}, CommandKind::Version, "Quillow 1.1 (build 1.1.0)"},
        ParseCase{"unknown option", {"--colour"}, CommandKind::UsageError, "--colour"},
        ParseCase{"unknown command", {"frobnicate"}, CommandKind::UsageError, "frobnicate"},
        ParseCase{"lists without its folder", {"--lists"}, CommandKind::UsageError, "--lists"},
        ParseCase{"lists and user lists",
                  {"--lists", "x", "--user-lists"},
                  CommandKind::UsageError,
                  "cannot be given together"},
        ParseCase{"window and terminal",
                  {"--window", "--terminal"},
                  CommandKind::UsageError,
                  "cannot be given together"},
        ParseCase{"a command's help",
                  {"import", "--help"},
                  CommandKind::Help,
                  "Usage: quillow import [OPTIONS] FILE N\n"},
        ParseCase{"the import's help names the lists of a split",
                  {"import", "--help"},
                  CommandKind::Help,
                  "More than 200 pairs: lists N, N+1, ... of 200 each"},
        ParseCase{"a command's help after its arguments",
                  {"import", "-", "7", "--help"},
                  CommandKind::Help,
                  "Usage: quillow import [OPTIONS] FILE N\n"},
        ParseCase{"the bash completion",
                  {"--completion", "bash"},
                  CommandKind::Help,
                  "complete -F _quillow quillow\n"},
        ParseCase{
            "the zsh completion", {"--completion", "zsh"}, CommandKind::Help, "#compdef quillow\n"},
        ParseCase{"a completion of another shell",
                  {"--completion", "fish"},
                  CommandKind::UsageError,
                  "fish is not bash or zsh"},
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
        ParseCase{"import one column for both",
                  {"import", "d.tsv", "7", "--russian-column", "2", "--english-column", "2"},
                  CommandKind::UsageError,
                  "the same column"},
        ParseCase{"import English column 65",
                  {"import", "d.tsv", "7", "--english-column", "65"},
                  CommandKind::UsageError,
                  "--english-column"},
        ParseCase{"lists extra", {"lists", "7"}, CommandKind::UsageError, "7"},
        ParseCase{"lists", {"--lists", "dir", "lists"}, CommandKind::Lists, ""},
        ParseCase{"export", {"export", "07", "out.csv"}, CommandKind::Export, ""},
        ParseCase{
            "import", {"import", "d.tsv", "7", "--split", "--dry-run"}, CommandKind::Import, ""}),
    testing::caseName<ParseCase>);

// A refused command line is one line in words: the option or argument, the command it
// belongs to, what is wrong; none of CLI11's own notation.
struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* line;
};

class RefusedArguments : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedArguments, OneLineInWords) {
  const RefusalCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.arguments, "");
  EXPECT_EQ(line.kind, CommandKind::UsageError) << c.name;
  EXPECT_EQ(line.text, c.line) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedArguments,
    ::testing::Values(
        RefusalCase{"a value missing", {"--scale"}, "quillow: --scale needs a value (--scale N)"},
        RefusalCase{
            "a folder missing", {"--lists"}, "quillow: --lists needs a value (--lists DIR)"},
        RefusalCase{"scale too large",
                    {"--scale", "9"},
                    "quillow: --scale: 9 is not a whole number from 1 to 8"},
        RefusalCase{"scale a word",
                    {"--scale", "big"},
                    "quillow: --scale: big is not a whole number from 1 to 8"},
        RefusalCase{"scale with a fraction",
                    {"--scale", "2.5"},
                    "quillow: --scale: 2.5 is not a whole number from 1 to 8"},
        RefusalCase{"two folders",
                    {"--lists", "x", "--user-lists"},
                    "quillow: --lists and --user-lists cannot be given together"},
        RefusalCase{"an unknown option", {"--colour"}, "quillow: --colour is not an option"},
        RefusalCase{"an unknown command", {"frobnicate"}, "quillow: frobnicate is not a command"},
        RefusalCase{"export without N",
                    {"export"},
                    "quillow: the export command needs N (quillow export N [FILE])"},
        RefusalCase{"import without N",
                    {"import", "d.tsv"},
                    "quillow: the import command needs N (quillow import FILE N)"},
        RefusalCase{"a format unknown",
                    {"export", "7", "--format", "doc"},
                    "quillow: --format: doc is not tsv, csv or kvtml"},
        RefusalCase{"a column out of range",
                    {"import", "d.tsv", "7", "--russian-column", "0"},
                    "quillow: --russian-column: 0 is not a whole number from 1 to 64"},
        RefusalCase{"arguments too many",
                    {"import", "d.tsv", "7", "8", "9"},
                    "quillow: 8 and 9 were not expected by the import command"},
        RefusalCase{"a mistyped command",
                    {"exprot", "7"},
                    "quillow: exprot is not a command; did you mean export?"},
        RefusalCase{"a command mistyped by a letter",
                    {"lsts"},
                    "quillow: lsts is not a command; did you mean lists?"},
        RefusalCase{"a word near no command", {"hello"}, "quillow: hello is not a command"},
        RefusalCase{"a mistyped option",
                    {"export", "7", "--replce"},
                    "quillow: --replce is not an option of the export command; did you mean "
                    "--replace?"},
        RefusalCase{"a mistyped option with its value",
                    {"import", "d.txt", "7", "--encodng=koi8-r"},
                    "quillow: --encodng=koi8-r is not an option of the import command; did you "
                    "mean --encoding?"},
        RefusalCase{"help with an unknown option",
                    {"--help", "--bogus"},
                    "quillow: --bogus is not an option"},
        RefusalCase{"an unknown option before help",
                    {"--bogus", "--help"},
                    "quillow: --bogus is not an option"},
        RefusalCase{"a command's help with an unknown option",
                    {"export", "--help", "--bogus"},
                    "quillow: --bogus is not an option of the export command"},
        RefusalCase{"help of a command that is none",
                    {"frobnicate", "--help"},
                    "quillow: frobnicate is not a command"},
        RefusalCase{"an encoding unknown",
                    {"import", "d.txt", "7", "--encoding", "latin1"},
                    "quillow: --encoding: latin1 is not utf-8, windows-1251, koi8-r or cp866"},
        RefusalCase{"an argument to lists",
                    {"lists", "7"},
                    "quillow: 7 was not expected by the lists command"}),
    testing::caseName<RefusalCase>);

// The help as a person would write it: every line within 80 columns, each option with the
// name of its value, what it cannot go with in words, and nothing of the parser's notation.
TEST(ParsedArguments, HelpIsPlainTextWithinEightyColumns) {
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"},
                                                {"lists", "--help"},
                                                {"export", "-h"},
                                                {"import", "--help"}}) {
    const CommandLine line = parseCommandLine(asked, "");
    ASSERT_EQ(line.kind, CommandKind::Help) << asked[0];
    std::istringstream lines(line.text);
    for (std::string row; std::getline(lines, row);) {
      EXPECT_LE(row.size(), 80u) << asked[0] << ": " << row;
    }
    for (const char* raw : {"REQUIRED", "TEXT", "INT", "Excludes", "[1 - 8]", "1..8", ":{",
                            "Positionals", "SUBCOMMAND"}) {
      EXPECT_EQ(line.text.find(raw), std::string::npos) << asked[0] << ": " << raw << "\n"
                                                        << line.text;
    }
  }
  const std::string help = parseCommandLine({"--help"}, "").text;
  for (const char* entry :
       {"Usage: quillow [OPTIONS] [COMMAND]\n", "  -h, --help  ", "  --lists DIR  ",
        "  --scale N  ", "not with --user-lists", "\nCommands:\n", "  export N [FILE]  ",
        "  import FILE N  ", "      --russian-column K  ", "      --format FORMAT  "}) {
    EXPECT_NE(help.find(entry), std::string::npos) << entry << "\n" << help;
  }
  const std::string exportHelp = parseCommandLine({"export", "--help"}, "").text;
  EXPECT_EQ(exportHelp.rfind("Write list N", 0), 0u) << exportHelp;
  EXPECT_NE(exportHelp.find("Usage: quillow export [OPTIONS] N [FILE]\n"), std::string::npos);
  EXPECT_NE(exportHelp.find("\nArguments:\n  N  "), std::string::npos) << exportHelp;
  EXPECT_EQ(exportHelp.find("--russian-column"), std::string::npos) << exportHelp;
}

// An option or command added later with CLI11's own checks and no value name of its own is
// laid out the same way: no parser notation, a value named VALUE, the command under Commands.
TEST(ParsedArguments, TheHelpLayoutHoldsForOptionsAddedWithoutCare) {
  CLI::App app{"A program.", "program"};
  app.formatter(std::make_shared<HelpFormatter>());
  int level = 0;
  std::string word;
  app.add_option("--level", level, "How much")->check(CLI::Range(1, 3));
  CLI::App* review = app.add_subcommand("review", "Go over what is due");
  review->add_option("--order", word, "The order")->check(CLI::IsMember({"due", "random"}));
  review->add_option("WHAT", word, "What to go over")->required();
  const std::string help = app.help("", CLI::AppFormatMode::All);
  EXPECT_NE(help.find("  --level VALUE  "), std::string::npos) << help;
  EXPECT_NE(help.find("\nCommands:\n  review WHAT  "), std::string::npos) << help;
  EXPECT_NE(help.find("      --order VALUE  "), std::string::npos) << help;
  for (const char* raw : {"INT", "TEXT", "REQUIRED", "[1 - 3]", "{due,random}"}) {
    EXPECT_EQ(help.find(raw), std::string::npos) << raw << "\n" << help;
  }
}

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
  EXPECT_EQ(exported.exportRequest.numberText, "07");
  EXPECT_EQ(exported.exportRequest.file, "out.txt");
  EXPECT_EQ(exported.exportRequest.format, DeckFormat::Kvtml);
  EXPECT_FALSE(parseCommandLine({"export", "7"}, "").exportRequest.file.has_value());
  const ExportRequest plain =
      parseCommandLine({"export", "7", "f.tsv", "--plain", "--replace"}, "").exportRequest;
  EXPECT_TRUE(plain.plain && plain.replace);
  EXPECT_FALSE(exported.exportRequest.plain || exported.exportRequest.replace);
  const CommandLine imported =
      parseCommandLine({"import", "d.csv", "9", "--format", "tsv", "--russian-column", "2",
                        "--replace", "--strict", "--english-column", "4"},
                       "");
  EXPECT_EQ(imported.importRequest.file, "d.csv");
  EXPECT_EQ(imported.importRequest.numberText, "9");
  EXPECT_EQ(imported.importRequest.format, DeckFormat::Tsv);
  EXPECT_EQ(imported.importRequest.russianColumn, 2);
  EXPECT_EQ(imported.importRequest.englishColumn, 4);
  EXPECT_TRUE(imported.importRequest.replace && imported.importRequest.strict);
  EXPECT_FALSE(imported.importRequest.split || imported.importRequest.dryRun);
  EXPECT_EQ(imported.importRequest.encoding, std::nullopt);
  for (const auto& [name, encoding] :
       std::vector<std::pair<std::string, TextEncoding>>{{"KOI8-R", TextEncoding::Koi8R},
                                                         {"cp1251", TextEncoding::Windows1251},
                                                         {"ibm866", TextEncoding::Cp866},
                                                         {"utf-8", TextEncoding::Utf8}}) {
    EXPECT_EQ(
        parseCommandLine({"import", "d.txt", "1", "--encoding", name}, "").importRequest.encoding,
        encoding)
        << name;
  }
  EXPECT_EQ(parseCommandLine({"export", "7", "-"}, "").exportRequest.file, std::nullopt);
}

struct OldListCase {
  const char* name;
  const char* file;
  bool plainFile;
  std::vector<std::string> oldNames;
  std::vector<std::string> newNames;
  OldListAction action;
};

class OldListActions : public ::testing::TestWithParam<OldListCase> {};

TEST_P(OldListActions, WhatMovesIntoTheListsFolder) {
  const OldListCase& c = GetParam();
  EXPECT_EQ(oldListAction(c.file, c.plainFile, c.oldNames, c.newNames), c.action) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OldListActions,
    ::testing::Values(
        OldListCase{
            "a list", "RUSS1.DAT", true, {"RUSS1.DAT", "blank1.rus"}, {}, OldListAction::Move},
        OldListCase{
            "a list of another case", "Russ007.dat", true, {}, {"RUSS1.DAT"}, OldListAction::Move},
        OldListCase{
            "taken, case aside", "Russ2.DAT", true, {}, {"RUSS2.DAT"}, OldListAction::StayTaken},
        OldListCase{"a rewrite not put back",
                    "RUSS4.DAT",
                    true,
                    {"RUSS4.DAT", "russ4.dat.QUILLOW-BACKUP"},
                    {},
                    OldListAction::StayUnfinished},
        OldListCase{"an append not settled",
                    "RUSS1.DAT",
                    true,
                    {"RUSS1.DAT", "QUILLOW.3.ADD"},
                    {},
                    OldListAction::StayUnfinished},
        OldListCase{"another list's copy",
                    "RUSS1.DAT",
                    true,
                    {"RUSS1.DAT", "RUSS11.DAT.QUILLOW-BACKUP"},
                    {},
                    OldListAction::Move},
        OldListCase{"a link", "RUSS5.DAT", false, {}, {}, OldListAction::StayNotPlain},
        OldListCase{
            "a rewrite's copy", "RUSS4.DAT.QUILLOW-BACKUP", true, {}, {}, OldListAction::Stay},
        OldListCase{"an append's note", "QUILLOW.3.ADD", true, {}, {}, OldListAction::Stay},
        OldListCase{"the blank picture file", "blank1.rus", true, {}, {}, OldListAction::Stay},
        OldListCase{"the lists folder itself", "lists", false, {}, {}, OldListAction::Stay},
        OldListCase{
            "a name too long for a list", "RUSSIAN12.DAT", true, {}, {}, OldListAction::Stay},
        OldListCase{"a user's file", "RUSS1.TXT", true, {}, {}, OldListAction::Stay}),
    testing::caseName<OldListCase>);

TEST(ProgramCommandLine, HelpVersionAndUsageErrorsWithTheirStatuses) {
  TempFolder folder;
  const Ran help = runQuillowBinary(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--lists", "--user-lists", "--window", "--terminal", "--scale", "--fullscreen", "--version",
        "lists", "export", "import", "--split", "--dry-run", "--strict", "--replace",
        "--russian-column", "--format"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Ran version = runQuillowBinary(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("Quillow 1.1 (build 1.1.0", 0), 0u) << version.out;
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
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 2) << ran.err;
  }
  EXPECT_TRUE(folder.names().empty());  // nothing started, nothing written
}

TEST(ProgramCommandLine, ListsFolderAndDisplaysThatCannotBeUsedEndWithStatusOne) {
  TempFolder folder;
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

TEST(ProgramCommandLine, ImportExportAndListsThroughTheRealProgram) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "lists");
  folder.write("deck.csv", "English,Russian\nyes,да\nno,нет\nsomebody,кто-то\n");
  const Ran imported = runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", "07"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(
      imported.err,
      "deck.csv: line 1 (English, Russian) names the columns; it is not a pair\n"
      "deck.csv: line 4: Russian holds - (its key types ю), which cannot be typed in Russian\n"
      "English from column 1, Russian from column 2.\n"
      "Wrote 2 pairs; refused 1 row (untypeable mark 1); dropped 0 stress marks.\nList 07.\n");
  EXPECT_EQ(folder.read("lists/RUSS07.DAT"),
            "yes,\x86"
            "a,no,\x95"
            "e\x98,");
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "deck.csv", "07"}).status,
            65);  // exists
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "none.csv", "8"}).status, 74);
  folder.write("bad.tsv", "caf\xE9\t\xE4\xE0\n");
  EXPECT_EQ(runQuillowBinary(folder, {"--lists", "lists", "import", "bad.tsv", "8"}).status, 65);

  const Ran listed = runQuillowBinary(folder, {"--lists", "lists", "lists"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "07  2 pairs  yes = да\n");
  const Ran exported = runQuillowBinary(folder, {"--lists", "lists", "export", "07"});
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out,
            "#separator:tab\n#html:false\n#columns:English\tRussian\nyes\tда\nno\tнет\n");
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
    const char* listed;  // what `lists` says after the run
    const char* says;    // a part of the standard error
  } cases[] = {
      {"import - 3", "deck.txt", 0, "3   2 pairs  yes = да\n", "Wrote 2 pairs"},
      {"import - 3 --format csv", "deck.csv", 0, "3   1 pair  cat = кошка\n", "Wrote 1 pair"},
      {"import - 3", "bad.txt", 65, "No lists in ", "the standard input is refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove(folder.path() / "RUSS3.DAT");
    const Ran ran =
        testing::runQuillowInShell(folder, "", c.arguments, std::string("< ") + c.input);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(runQuillowBinary(folder, {"lists"}).out.rfind(c.listed, 0), 0u);
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    EXPECT_FALSE(folder.exists("-"));
  }
  ASSERT_EQ(testing::runQuillowInShell(folder, "", "import - 3", "< deck.txt").status, 0);
  EXPECT_EQ(testing::runQuillowInShell(folder, "", "export 3 -", "> out.tsv").status, 0);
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
  const Ran ran = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(ran.status, 0) << ran.err;
  for (const char* made : {"data/quillow", "data/quillow/lists"}) {
    struct stat facts {};
    ASSERT_EQ(::stat((folder.path() / made).c_str(), &facts), 0) << made;
    EXPECT_TRUE(S_ISDIR(facts.st_mode)) << made;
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
  std::filesystem::create_directories(old / "lists");
  const std::map<std::string, std::string> oldFiles = {{"RUSS1.DAT", "one,O\x98,"},
                                                       {"Russ12.DAT", "twelve,\x99,"},
                                                       {"RUSS3.DAT", "three,old,"},
                                                       {"RUSS6.DAT", "six,hal"},
                                                       {"RUSS6.DAT.QUILLOW-BACKUP", "six,O\x98,"},
                                                       {"blank1.rus", "picture"},
                                                       {"notes.txt", "mine"}};
  for (const auto& [name, bytes] : oldFiles) writeFile(old / name, bytes);
  std::filesystem::create_symlink("RUSS1.DAT", old / "RUSS7.DAT");
  // List 6 has a second name elsewhere: it was being rewritten in place behind its copy.
  std::filesystem::create_hard_link(old / "RUSS6.DAT", folder.path() / "six.dat");
  writeFile(old / "lists" / "russ3.dat", "three,new,");

  const Ran ran = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(ran.status, 0) << ran.err;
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
  EXPECT_EQ(ran.err, "Quillow left " + (old / "RUSS3.DAT").string() +
                         " where it was: " + (old / "lists").string() +
                         " holds a list of that name.\n" + "Quillow left " +
                         (old / "RUSS7.DAT").string() + " where it was: it is not a plain file.\n" +
                         "Quillow moved 3 lists from " + old.string() + " to " +
                         (old / "lists").string() + ".\n");
  EXPECT_NE(ran.out.find("6   1 pair"), std::string::npos) << ran.out;

  // The next start has nothing more to move, and says only what still stays.
  const Ran again = runQuillowBinary(folder, {"--user-lists", "lists"}, {data});
  EXPECT_EQ(again.err.find("moved"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("left"), std::string::npos) << again.err;
}

}  // namespace
}  // namespace quillow
