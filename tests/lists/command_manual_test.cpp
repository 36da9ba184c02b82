// The manual's command words made from the commands' definitions, and the README's list of them.
#include "app/command_manual.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quillow {
namespace {

// Reads in binary so line ends arrive as they are on disk. A file that cannot be opened gives an
// empty string, not an error, so callers notice it by a failed assertion on the contents.
std::string sourceFile(const std::string& name) {
  std::ifstream in(std::string(QUILLOW_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Two commands of a small page: one with a synopsis and two paragraphs, one with neither.
std::vector<CommandDefinition> twoCommands() {
  // The synopsis of "tidy" stays empty, to cover a head that ends right after the name with no
  // blank.
  std::vector<CommandDefinition> commands(2);
  commands[0].name = "count";
  commands[0].synopsis = "[*--all*] _N_";
  commands[0].manual = "Count the pairs of list _N_.\nOne number a line.\n\nNothing is written.";
  commands[1].name = "tidy";
  commands[1].manual = "Tidy the folder.";
  return commands;
}

TEST(CommandManual, PutsEachCommandsWordsAtTheMarks) {
  // A line of prose may open with a command's name; only an entry's head is refused.
  const std::string source =
      "# SYNOPSIS\n\n*quillow* [_OPTIONS_]\n\n; the commands' synopsis lines\n"
      "*quillow* *--help*\n\n# COMMANDS\n\n; the commands\n# FILES\n\n"
      "*count* and *tidy* read the folder.\n";
  std::string failure;
  // In the expected page each generated line or entry brings its own blank line after it, which is
  // why the source has ordinary text directly below each mark. Every line of a manual text gets a
  // tab, but the blank line between paragraphs stays bare.
  const std::string page = manualWithCommands(source, twoCommands(), failure);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(page,
            "# SYNOPSIS\n\n*quillow* [_OPTIONS_]\n\n"
            "*quillow* [_OPTIONS_] *count* [*--all*] _N_\n\n"
            "*quillow* [_OPTIONS_] *tidy*\n\n"
            "*quillow* *--help*\n\n# COMMANDS\n\n"
            "*count* [*--all*] _N_\n\tCount the pairs of list _N_.\n\tOne number a line.\n\n"
            "\tNothing is written.\n\n"
            "*tidy*\n\tTidy the folder.\n\n"
            "# FILES\n\n*count* and *tidy* read the folder.\n");
}

TEST(CommandManual, RefusesAPageWithoutItsMarksOrWithACommandWrittenByHand) {
  // "says" is a piece of the failure message. The commands mark is also the beginning of the
  // synopsis mark, so "no commands mark" holds only if marks are compared as whole lines: a prefix
  // search would count one there.
  const struct {
    const char* name;
    const char* source;
    const char* says;
  } cases[] = {
      {"no synopsis mark", "; the commands\n", "; the commands' synopsis lines"},
      {"no commands mark", "; the commands' synopsis lines\n", "\"; the commands\" once"},
      {"a mark twice", "; the commands' synopsis lines\n; the commands\n; the commands\n",
       "\"; the commands\" once"},
      {"an entry by hand",
       "; the commands' synopsis lines\n; the commands\n*count* _N_\n\tCount them.\n",
       "the command count"},
      {"an entry by hand without arguments",
       "; the commands\n*tidy*\n\tTidy.\n; the commands' synopsis lines\n", "the command tidy"},
      {"a synopsis line by hand",
       "*quillow* [_OPTIONS_] *tidy*\n; the commands' synopsis lines\n; the commands\n",
       "the command tidy"},
  };
  for (const auto& c : cases) {
    std::string failure;
    // A refusal gives an empty page together with the message, so no half-filled page comes back.
    EXPECT_EQ(manualWithCommands(c.source, twoCommands(), failure), "") << c.name;
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.name << ": " << failure;
  }
}

// The real page: each command's section entry is its definition's words, and the page writes
// no command itself.
TEST(CommandManual, TheManualsCommandSectionIsTheDefinitionsWords) {
  std::string failure;
  const std::string page =
      manualWithCommands(sourceFile("dist/quillow.1.scd"), commandDefinitions(), failure);
  // An unreadable page ends here too, since an empty source has no marks.
  ASSERT_EQ(failure, "");
  const std::size_t section = page.find("# SUBCOMMANDS\n");
  // Starts one past the section's own heading to find the next one. The cut falls between the two
  // line ends before that heading, so the last entry keeps the line end its body needs.
  const std::size_t after = page.find("\n# ", section + 1);
  ASSERT_NE(section, std::string::npos);
  ASSERT_NE(after, std::string::npos);
  const std::string commandSection = page.substr(section, after - section);
  const std::size_t synopsis = page.find("# SYNOPSIS\n");
  const std::string synopsisSection =
      page.substr(synopsis, page.find("\n# ", synopsis + 1) - synopsis);
  // Keeps the loop below from passing on an empty or shortened table.
  ASSERT_GE(commandDefinitions().size(), 8u);
  for (const CommandDefinition& command : commandDefinitions()) {
    // The closing line end makes the head match a whole line, so "*tidy*" is not found in an entry
    // that has arguments.
    const std::string head =
        "*" + command.name + "*" + (command.synopsis.empty() ? "" : " " + command.synopsis) + "\n";
    // The line end in front ties the head to the start of a line. The entry's position is that of
    // this line end, hence the 1 added when the body is cut out below.
    const std::size_t entry = commandSection.find("\n" + head);
    ASSERT_NE(entry, std::string::npos) << command.name;
    std::string body;
    std::istringstream lines(command.manual);
    // Builds the expected body apart from the code under test: "a\n\nb" becomes "\ta\n\n\tb\n".
    for (std::string line; std::getline(lines, line);)
      body += line.empty() ? "\n" : "\t" + line + "\n";
    EXPECT_EQ(commandSection.substr(entry + 1 + head.size(), body.size()), body) << command.name;
    EXPECT_NE(synopsisSection.find("\n*quillow* [_OPTIONS_] " + head), std::string::npos)
        << command.name;
    // The help test would not notice an empty summary, as its search text would then just begin
    // with the line ends.
    EXPECT_FALSE(command.summary.empty()) << command.name;
  }
}

// A definition copied for a new command and left with the old one's kind or name would run
// the old command, or be shadowed by it.
TEST(CommandDefinitions, EachCommandHasANameAndAKindOfItsOwnAndItsHelp) {
  const std::vector<CommandDefinition>& commands = commandDefinitions();
  for (std::size_t at = 0; at < commands.size(); ++at) {
    // Starting after the current command compares each pair once and no command with itself.
    for (std::size_t other = at + 1; other < commands.size(); ++other) {
      EXPECT_NE(commands[at].name, commands[other].name);
      EXPECT_NE(commands[at].kind, commands[other].kind) << commands[at].name;
    }
    const CommandLine help = parseCommandLine({commands[at].name, "--help"}, "Quillow");
    EXPECT_EQ(help.kind, CommandKind::Help) << commands[at].name;
    // The summary, a blank line and the usage line must stand together in this order.
    EXPECT_NE(help.text.find(commands[at].summary + "\n\nUsage: quillow " + commands[at].name),
              std::string::npos)
        << help.text;
  }
}

// The README's command list gives every command's synopsis, in plain text (wrapped lines are
// read as one).
TEST(CommandManual, TheReadmesCommandListGivesEveryCommandsSynopsis) {
  const std::string readme = sourceFile("README.md");
  const std::size_t list = readme.find("\n## Command line\n");
  ASSERT_NE(list, std::string::npos);
  std::string block;
  // Without a later heading of this level the search gives npos, and substr then takes the rest of
  // the file. A "###" heading does not end the section.
  for (const char c : readme.substr(list, readme.find("\n## ", list + 1) - list)) {
    const char blank = c == '\n' ? ' ' : c;
    // Runs of blanks shrink to one and leading ones are dropped, so "count\n    [--all]" reads as
    // "count [--all]".
    if (blank != ' ' || (!block.empty() && block.back() != ' ')) block += blank;
  }
  for (const CommandDefinition& command : commandDefinitions()) {
    std::string synopsis = " quillow [OPTIONS] " + command.name;
    if (!command.synopsis.empty()) synopsis += " ";
    for (const char c : command.synopsis) {
      // Takes out the manual's bold and underline signs: "[*--all*] _N_" becomes "[--all] N".
      if (c != '*' && c != '_') synopsis += c;
    }
    // The blank added at the end stops a match that ends inside a longer word.
    EXPECT_NE(block.find(synopsis + " "), std::string::npos) << synopsis;
  }
}

}  // namespace
}  // namespace quillow
