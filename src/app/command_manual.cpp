// The manual's command words from the commands' definitions, put in the page's source.
#include "app/command_manual.h"

#include <sstream>

namespace quillow {

namespace {

// "*name* synopsis", the command as its synopsis line and its entry name it.
std::string headOf(const CommandDefinition& command) {
  return "*" + command.name + "*" + (command.synopsis.empty() ? "" : " " + command.synopsis);
}

std::string synopsisLines(const std::vector<CommandDefinition>& commands) {
  std::string lines;
  for (const CommandDefinition& command : commands)
    lines += "*quillow* [_OPTIONS_] " + headOf(command) + "\n\n";
  return lines;
}

std::string commandEntries(const std::vector<CommandDefinition>& commands) {
  std::string entries;
  for (const CommandDefinition& command : commands) {
    entries += headOf(command) + "\n";
    std::istringstream paragraphs(command.manual);
    for (std::string line; std::getline(paragraphs, line);)
      entries += line.empty() ? "\n" : "\t" + line + "\n";
    entries += "\n";
  }
  return entries;
}

// The name of the command that `line` writes by hand, after `previous`: a synopsis line, or
// the head of an entry (the command's name opening a line that indented paragraphs follow).
const std::string* commandWrittenByHand(const std::vector<CommandDefinition>& commands,
                                        const std::string& previous, const std::string& line) {
  for (const CommandDefinition& command : commands) {
    const std::string name = "*" + command.name + "*";
    const bool head = previous == name || previous.starts_with(name + " ");
    if (line.starts_with("*quillow* [_OPTIONS_] " + name) || (head && line.starts_with('\t')))
      return &command.name;
  }
  return nullptr;
}

}  // namespace

std::string manualWithCommands(const std::string& source,
                               const std::vector<CommandDefinition>& commands,
                               std::string& failure) {
  std::string page;
  int synopsisMarks = 0;
  int commandsMarks = 0;
  std::string previous;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    if (line == kManualSynopsisMark) {
      ++synopsisMarks;
      page += synopsisLines(commands);
      continue;
    }
    if (line == kManualCommandsMark) {
      ++commandsMarks;
      page += commandEntries(commands);
      continue;
    }
    if (const std::string* name = commandWrittenByHand(commands, previous, line)) {
      failure = "the manual writes the command " + *name +
                " itself; its words belong beside its definition";
      return "";
    }
    previous = line;
    page += line + "\n";
  }
  if (synopsisMarks != 1 || commandsMarks != 1) {
    failure = std::string("the manual needs the line \"") +
              (synopsisMarks != 1 ? kManualSynopsisMark : kManualCommandsMark) + "\" once";
    return "";
  }
  return page;
}

}  // namespace quillow
