// The command line read by the parser: each command's kind and values, its refusals in words,
// the help's layout, and what of an older version's folder moves into the lists folder.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_help.h"
#include "app/command_line.h"
#include "case_names.h"
#include "console/version.h"
#include "frontends/lists_folder.h"

namespace quillow {
namespace {

// The version line the program hands the parser, as a build of the project's version gives it.
const std::string kVersionLine = versionText(std::string(kProgramVersion) + ".0", "");

// One row of the table run by KindAndText. The arguments leave out the program's name, so
// {"import", "-", "7", "--help"} stands for the command line quillow import - 7 --help.
struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  CommandKind kind;
  // A borrowed pointer, so what it points at has to outlive the tests. Literals do, and the
  // version row borrows from kVersionLine, which is a constant of the whole file; the c_str() of a
  // temporary string would dangle.
  const char* says;  // a part of the text (help, version, usage error)
};

// Used by TEST_P alone. The plain TESTs of the same name further down derive from ::testing::Test
// and run as ParsedArguments, while the table runs as Table/ParsedArguments, so a filter on one
// name leaves out the other.
class ParsedArguments : public ::testing::TestWithParam<ParseCase> {};

// The kind has to match exactly, the text only in part, so the help can be reworded around the
// pieces named here. Exact wording of refusals is held by RefusedArguments instead.
TEST_P(ParsedArguments, KindAndText) {
  const ParseCase& c = GetParam();
  // The parser is given the version line rather than making it, which is why the version row can
  // expect the very string passed here.
  const CommandLine line = parseCommandLine(c.arguments, kVersionLine);
  EXPECT_EQ(line.kind, c.kind) << c.name << ": " << line.text;
  EXPECT_NE(line.text.find(c.says), std::string::npos) << c.name << ": " << line.text;
}

// Help wins over a command's arguments, even when it comes after them, and completion scripts come
// back as Help too, since they are also text to print. Numbers are tried just outside their range:
// 0 and 9 for a scale of 1 to 8, 65 for a column of 1 to 64. In "import extra" d.tsv is FILE and 7
// is N, so 8 is the argument left over. The last argument, caseName, makes the test names, which
// GoogleTest needs to be distinct within the table.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsedArguments,
    ::testing::Values(
        ParseCase{"nothing", {}, CommandKind::Run, ""},
        ParseCase{"help", {"--help"}, CommandKind::Help, "--russian-column"},
        ParseCase{
            "help names the English column", {"--help"}, CommandKind::Help, "--english-column"},
        ParseCase{"help names the plain export", {"--help"}, CommandKind::Help, "--plain"},
        ParseCase{"short help", {"-h"}, CommandKind::Help, "--user-lists"},
        ParseCase{"version", {"--version"}, CommandKind::Version, kVersionLine.c_str()},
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
  // The whole text expected, with its "quillow: " prefix and no newline at its end.
  const char* line;
};

// A fixture apart from ParsedArguments because its rows are compared whole, not searched for a
// part.
class RefusedArguments : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedArguments, OneLineInWords) {
  const RefusalCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.arguments, "");
  EXPECT_EQ(line.kind, CommandKind::UsageError) << c.name;
  // Equality rather than find: a second line, a trailing newline or a leftover of CLI11's own
  // message would fail here.
  EXPECT_EQ(line.text, c.line) << c.name;
}

// A suggestion is made for a near miss, such as exprot with two letters swapped or lsts with one
// missing, but not for hello. A mistyped option is quoted with its value, as in --encodng=koi8-r,
// while the suggestion names the option alone. An unknown option or command is refused even beside
// --help, in either order, so help does not hide a typing mistake. Leftover arguments are counted
// in the grammar: "7 was", but "8 and 9 were".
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
  // The first element spells out its type because the compiler deduces the list's element type
  // from it; the bare braces after it are then converted to the same vector type.
  for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"},
                                                {"lists", "--help"},
                                                {"export", "-h"},
                                                {"import", "--help"}}) {
    const CommandLine line = parseCommandLine(asked, "");
    ASSERT_EQ(line.kind, CommandKind::Help) << asked[0];
    std::istringstream lines(line.text);
    // getline drops the newline, so a row of exactly 80 characters passes and one of 81 fails.
    // size() counts bytes, which equals columns as long as the help is plain ASCII.
    for (std::string row; std::getline(lines, row);) {
      EXPECT_LE(row.size(), 80u) << asked[0] << ": " << row;
    }
    // The search minds case and ignores word borders: "text" in a description is fine, but a value
    // named POINT would fail because it contains INT. Choose value names with this in mind.
    for (const char* raw : {"REQUIRED", "TEXT", "INT", "Excludes", "[1 - 8]", "1..8", ":{",
                            "Positionals", "SUBCOMMAND"}) {
      EXPECT_EQ(line.text.find(raw), std::string::npos) << asked[0] << ": " << raw << "\n"
                                                        << line.text;
    }
  }
  // The general help also lists the options of each command, which is why --russian-column and
  // --format are looked for here.
  const std::string help = parseCommandLine({"--help"}, "").text;
  // The spaces are part of the check. Two trailing spaces ask for a gap between an entry and its
  // description on the same row. Six leading spaces line up a long option with the long name in "
  // -h, --help": two of indent and four for "-h, ".
  for (const char* entry :
       {"Usage: quillow [OPTIONS] [COMMAND]\n", "  -h, --help  ", "  --lists DIR  ",
        "  --scale N  ", "not with --user-lists", "\nCommands:\n", "  export N [FILE]  ",
        "  import FILE N  ", "      --russian-column K  ", "      --format FORMAT  "}) {
    EXPECT_NE(help.find(entry), std::string::npos) << entry << "\n" << help;
  }
  const std::string exportHelp = parseCommandLine({"export", "--help"}, "").text;
  // rfind with position 0 can match only at the very start, so this asks that the description come
  // before the usage line.
  EXPECT_EQ(exportHelp.rfind("Write list N", 0), 0u) << exportHelp;
  EXPECT_NE(exportHelp.find("Usage: quillow export [OPTIONS] N [FILE]\n"), std::string::npos);
  EXPECT_NE(exportHelp.find("\nArguments:\n  N  "), std::string::npos) << exportHelp;
  // The import's option appears in the general help but must not leak into the help of another
  // command.
  EXPECT_EQ(exportHelp.find("--russian-column"), std::string::npos) << exportHelp;
}

// An option or command added later with CLI11's own checks and no value name of its own is
// laid out the same way: no parser notation, a value named VALUE, the command under Commands.
TEST(ParsedArguments, TheHelpLayoutHoldsForOptionsAddedWithoutCare) {
  // A small program of its own, built straight on CLI11, so that the formatter is tested without
  // the care taken over Quillow's real options.
  CLI::App app{"A program.", "program"};
  // Set before the subcommand is added, because CLI11 copies the parent's formatter into a
  // subcommand when it is made.
  app.formatter(std::make_shared<HelpFormatter>());
  // CLI11 keeps references to these variables, so they have to stay in scope while the app is
  // used. Nothing is parsed in this test, so one string can serve both --order and WHAT.
  int level = 0;
  std::string word;
  // No value name is given on purpose. CLI11 would show the type and the check's range, INT and [1
  // - 3], where the formatter has to write VALUE.
  app.add_option("--level", level, "How much")->check(CLI::Range(1, 3));
  CLI::App* review = app.add_subcommand("review", "Go over what is due");
  review->add_option("--order", word, "The order")->check(CLI::IsMember({"due", "random"}));
  review->add_option("WHAT", word, "What to go over")->required();
  // Mode All expands the subcommands inside the parent's help; without it the options of review,
  // such as --order, would not be in the text searched below.
  const std::string help = app.help("", CLI::AppFormatMode::All);
  EXPECT_NE(help.find("  --level VALUE  "), std::string::npos) << help;
  EXPECT_NE(help.find("\nCommands:\n  review WHAT  "), std::string::npos) << help;
  EXPECT_NE(help.find("      --order VALUE  "), std::string::npos) << help;
  // Each of these is what CLI11 itself would print for the type, the required mark or the checks
  // used above.
  for (const char* raw : {"INT", "TEXT", "REQUIRED", "[1 - 3]", "{due,random}"}) {
    EXPECT_EQ(help.find(raw), std::string::npos) << raw << "\n" << help;
  }
}

// Follows the values past the kind, into the fields that the rest of the program reads.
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
  // The number stays as typed, leading zero included: the parser hands on "07", not 7.
  EXPECT_EQ(exported.exportRequest.numberText, "07");
  EXPECT_EQ(exported.exportRequest.file, "out.txt");
  EXPECT_EQ(exported.exportRequest.format, DeckFormat::Kvtml);
  EXPECT_FALSE(parseCommandLine({"export", "7"}, "").exportRequest.file.has_value());
  const ExportRequest plain =
      parseCommandLine({"export", "7", "f.tsv", "--plain", "--replace"}, "").exportRequest;
  EXPECT_TRUE(plain.plain && plain.replace);
  // The export above gave neither option, and the negated "or" asks that both flags be off.
  EXPECT_FALSE(exported.exportRequest.plain || exported.exportRequest.replace);
  const CommandLine imported =
      parseCommandLine({"import", "d.csv", "9", "--format", "tsv", "--russian-column", "2",
                        "--replace", "--strict", "--english-column", "4"},
                       "");
  EXPECT_EQ(imported.importRequest.file, "d.csv");
  EXPECT_EQ(imported.importRequest.numberText, "9");
  // The file is named d.csv but the option says tsv: the record holds what the option asked for,
  // whatever the file's ending.
  EXPECT_EQ(imported.importRequest.format, DeckFormat::Tsv);
  // Two different columns, 2 and 4, so that mixing up the two fields would show.
  EXPECT_EQ(imported.importRequest.russianColumn, 2);
  EXPECT_EQ(imported.importRequest.englishColumn, 4);
  EXPECT_TRUE(imported.importRequest.replace && imported.importRequest.strict);
  EXPECT_FALSE(imported.importRequest.split || imported.importRequest.dryRun);
  // An encoding that was not given stays empty instead of becoming UTF-8, so it can be told apart
  // from an explicit --encoding utf-8.
  EXPECT_EQ(imported.importRequest.encoding, std::nullopt);
  // Names are taken in capitals too, and cp1251 and ibm866 are accepted as other names for
  // windows-1251 and cp866, though the refusal message lists only the latter two.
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
  // A dash for FILE gives the same record as leaving FILE out, so later code has one case to
  // handle, not two.
  EXPECT_EQ(parseCommandLine({"export", "7", "-"}, "").exportRequest.file, std::nullopt);
}

// One file of an older version's folder, the names around it, and what should become of it.
struct OldListCase {
  const char* name;
  const char* file;
  // False for whatever is not a plain file: a link in one row, a folder in another.
  bool plainFile;
  // Names in the folder the file would leave. They matter for what an unfinished rewrite or append
  // left beside it, and need not include the file itself.
  std::vector<std::string> oldNames;
  // Names already in the lists folder, where one like the file's own keeps it from moving.
  std::vector<std::string> newNames;
  OldListAction action;
};

class OldListActions : public ::testing::TestWithParam<OldListCase> {};

// The decision is made from names and one flag, so the test needs no folders on disk.
TEST_P(OldListActions, WhatMovesIntoTheListsFolder) {
  const OldListCase& c = GetParam();
  EXPECT_EQ(oldListAction(c.file, c.plainFile, c.oldNames, c.newNames), c.action) << c.name;
}

// Names are compared with case aside: Russ2.DAT is taken by RUSS2.DAT, and
// russ4.dat.QUILLOW-BACKUP holds back RUSS4.DAT. The list's name has to match whole, so the copy
// of RUSS11.DAT does not hold back RUSS1.DAT. An append's note, QUILLOW.3.ADD, names no list and
// so holds back RUSS1.DAT as well. A link named like a list is reported as not plain, while a
// folder called lists simply stays, because its name is no list's.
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

// The say command has its own request in the record; --speak is a flag of the whole command line,
// given here before the review command.
TEST(SayCommand, TheCommandLineTakesSayAndSpeak) {
  const CommandLine say = parseCommandLine({"say", "07", "--wav", "a.wav"}, "");
  EXPECT_EQ(say.kind, CommandKind::Say);
  EXPECT_EQ(say.sayRequest.numberText, "07");
  EXPECT_EQ(say.sayRequest.wav, "a.wav");
  EXPECT_FALSE(say.sayRequest.ipa);
  const CommandLine speak = parseCommandLine({"--speak", "review"}, "");
  EXPECT_EQ(speak.kind, CommandKind::Review);
  EXPECT_TRUE(speak.speak);
  // Speaking has to be asked for: an empty command line leaves it off.
  EXPECT_FALSE(parseCommandLine({}, "").speak);
  // The general help has to mention --speak, and the say command's own help --wav.
  EXPECT_NE(parseCommandLine({"--help"}, "").text.find("--speak"), std::string::npos);
  EXPECT_NE(parseCommandLine({"say", "--help"}, "").text.find("--wav"), std::string::npos);
}

}  // namespace
}  // namespace quillow
