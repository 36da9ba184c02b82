// The commands of the command line, each defined once: its words for the help and the manual
// beside the arguments and options it takes.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace quillow {

// After the parse, what finishes a command's request in its CommandLine: the refusal of a
// value the parser let through (without "quillow: "), or empty.
using FinishCommand = std::function<std::string()>;

struct CommandDefinition {
  CommandKind kind = CommandKind::Run;
  std::string name;
  // The help's line of the command.
  std::string summary;
  // The manual's: what follows the name in the synopsis, and the paragraphs that tell it, in
  // the manual's source markup (*bold*, _underlined_), blank lines between the paragraphs.
  std::string synopsis;
  std::string manual;
  // Adds the command's arguments and options to `command`, bound to `line`.
  FinishCommand (*define)(CLI::App& command, CommandLine& line) = nullptr;
};

// Every command, in the order of the help and the manual.
const std::vector<CommandDefinition>& commandDefinitions();

// The two halves, each beside the commands' work: lists, export, import and say; review,
// due, history and progress.
std::vector<CommandDefinition> listCommandDefinitions();
std::vector<CommandDefinition> recordCommandDefinitions();

// "The list's number as typed (7, 07)", the argument N of the commands that read it so.
inline constexpr const char* kListNumberAsTyped = "The list's number as typed (7, 07)";

}  // namespace quillow
