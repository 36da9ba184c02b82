// The command line through CLI11: the program's own options, and each command by its definition.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "app/command_definitions.h"
#include "app/command_help.h"
#include "app/shell_completion.h"
#include "console/version.h"

namespace quillow {

namespace {

// Starts from a fresh CommandLine, so nothing the parse has already bound comes along with the
// refusal. The finishes return their refusals without the program's name; it is put in front here,
// so an empty --lists gives "quillow: --lists: the folder's name is empty".
CommandLine usageError(const std::string& what) {
  CommandLine line;
  line.kind = CommandKind::UsageError;
  line.text = "quillow: " + what;
  return line;
}

}  // namespace

// Closes the bracket last, so the git part stays inside it: with gitDescribe "abc" the text ends
// in ", git abc)", and with an empty one the bracket closes right after the build version.
std::string versionText(const std::string& buildVersion, const std::string& gitDescribe) {
  std::string text = std::string(kProgramTitle) + " (build " + buildVersion;
  if (!gitDescribe.empty()) text += ", git " + gitDescribe;
  return text + ")";
}

namespace {

// The program's own options, before any command, bound to `line`; the finish answers
// --completion and --version in `line` (kind and text) and reads the lists folder and display.
FinishCommand defineProgramOptions(CLI::App& app, CommandLine& line, const std::string& version) {
  app.footer(
      "Without a command Quillow starts at its title screen; Esc in the main menu ends it.\n"
      "F12 speaks the Russian on the screen (espeak-ng's Russian voice, if installed).\n"
      "'quillow COMMAND --help' shows one command alone.");
  struct Given {
    std::string listsFolder;
    bool userLists = false;
    bool window = false;
    bool terminal = false;
    bool showVersion = false;
    std::string completionShell;
  };
  // CLI11 keeps references to these fields and writes them during the parse, after this function
  // has returned. From then on the returned closure is the only owner, so the caller must hold it
  // until the parse is over.
  auto given = std::make_shared<Given>();
  CLI::Option* lists = app.add_option("--lists", given->listsFolder,
                                      "Keep the word lists in DIR (default: the current folder)")
                           ->type_name("DIR");
  CLI::Option* user = app.add_flag("--user-lists", given->userLists,
                                   "Keep the word lists in $XDG_DATA_HOME/quillow/lists "
                                   "(~/.local/share/quillow/lists), as the menu entry does");
  // CLI11 refuses the two together during the parse, so the finish below can test them one after
  // the other without a conflict.
  lists->excludes(user);
  CLI::Option* windowFlag =
      app.add_flag("--window", given->window, "Use the window; end when none can open");
  CLI::Option* terminalFlag = app.add_flag("--terminal", given->terminal, "Use the terminal");
  windowFlag->excludes(terminalFlag);
  // Bound straight to the record, as the other window options are: without --scale the field keeps
  // its own default, and the check lets only 1 to 8 in.
  app.add_option("--scale", line.window.scale,
                 "Show each pixel of the screen as N x N, N from 1 to 8 (default: the largest at "
                 "which the window takes at most about two thirds of the screen's height)")
      ->check(wholeNumberFrom(1, 8))
      ->type_name("N");
  app.add_flag("--fullscreen", line.window.fullscreen, "Start the window full screen");
  app.add_flag("--speak", line.speak, "Speak the pair's Russian by itself on every answer screen");
  app.add_flag("--version", given->showVersion, "Show the version, then end");
  CLI::Option* completion =
      app.add_option("--completion", given->completionShell,
                     "Show the completion of these options and commands for SHELL (bash or "
                     "zsh), then end")
          ->check(oneOf({"bash", "zsh"}))
          ->type_name("SHELL");
  // Holds `app` and `line` by reference, so it must run while both are alive; the option pointers
  // belong to `app`. An empty string means that all is well, any other is the refusal.
  return [&app, &line, version, given, lists, completion] {
    // Asked first, so --completion wins over --version when both are given. The script goes out as
    // Help, since the record has no kind of its own for it.
    if (completion->count() > 0) {
      line.kind = CommandKind::Help;
      line.text =
          given->completionShell == "zsh" ? zshCompletionScript(app) : bashCompletionScript(app);
      return std::string();
    }
    if (given->showVersion) {
      line.kind = CommandKind::Version;
      line.text = version;
      return std::string();
    }
    if (lists->count() > 0) {
      // The count tells a name given as empty from no --lists at all; the first is refused here
      // instead of passing for the current folder.
      if (given->listsFolder.empty()) return std::string("--lists: the folder's name is empty");
      line.listsPlace = ListsPlace::Folder;
      line.listsFolder = given->listsFolder;
    } else if (given->userLists) {
      line.listsPlace = ListsPlace::UserFolder;
    }
    line.display = given->window     ? DisplayChoice::Window
                   : given->terminal ? DisplayChoice::Terminal
                                     : DisplayChoice::WindowOrTerminal;
    return std::string();
  };
}

// The help, or its refusal beside a word that is no option or command.
CommandLine helpOrRefusal(CLI::App& app, CommandLine line) {
  // CLI11 raises the call for help before it checks for words left over, so they are looked for
  // here; `true` takes in those left with a command as well.
  if (const std::vector<std::string> extras = app.remaining(true); !extras.empty()) {
    CommandLine refused;
    refused.kind = CommandKind::UsageError;
    refused.text = refusedCommandLine(&app, CLI::ExtrasError(extras));
    return refused;
  }
  line.kind = CommandKind::Help;
  // With a command on the line CLI11 hands this on to that command's help; without one, the All
  // mode writes every command out under the program's options.
  line.text = app.help("", CLI::AppFormatMode::All);
  return line;
}

// A refused command line, through the program's failure message, which words it.
CommandLine refusedParse(CLI::App& app, const CLI::ParseError& error) {
  // exit() would write to the standard streams by default; given these two it writes the failure
  // message into `refusal`, and nothing has been printed when this returns.
  std::ostringstream out;
  std::ostringstream refusal;
  app.exit(error, out, refusal);
  CommandLine refused;
  refused.kind = CommandKind::UsageError;
  refused.text = refusal.str();
  while (refused.text.ends_with('\n')) refused.text.pop_back();
  return refused;
}

}  // namespace

// Built at the first call and kept for the life of the program, so the reference stays good and
// the order never changes between calls.
const std::vector<CommandDefinition>& commandDefinitions() {
  static const std::vector<CommandDefinition> definitions = [] {
    std::vector<CommandDefinition> all = listCommandDefinitions();
    for (CommandDefinition& definition : recordCommandDefinitions())
      all.push_back(std::move(definition));
    // The list commands, then the record's; the help and the manual have always ended with say.
    std::stable_partition(all.begin(), all.end(), [](const CommandDefinition& definition) {
      // True for every command but say, which moves it behind the rest; being stable, the
      // partition keeps the others in order: lists, export, import, then the record's.
      return definition.kind != CommandKind::Say;
    });
    return all;
  }();
  return definitions;
}

// Options bind into `line`, the parse fills it, then the program's finish and the command's finish
// check it and complete it. All the closures refer to locals of this function, so none may outlive
// it.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& version) {
  CommandLine line;
  CLI::App app{"Quillow: a vocabulary trainer for English speakers who learn Russian.", "quillow"};
  // Set first: the commands take the program's formatter, help flag and refusal words.
  app.formatter(std::make_shared<HelpFormatter>());
  app.failure_message(refusedCommandLine);
  app.set_help_flag("-h,--help", "Show this help, then end");
  const FinishCommand finishProgram = defineProgramOptions(app, line, version);
  app.require_subcommand(0, 1);
  // Lets an option the command does not know go up to the program, as in `export 3 --lists DIR`.
  // Commands take this setting over when they are added, so it stands before the loop.
  app.fallthrough();
  const std::vector<CommandDefinition>& definitions = commandDefinitions();
  // Runs parallel to `definitions`: the entry at one index belongs to the definition at the same
  // index, which the last loop relies on to set the kind.
  std::vector<std::pair<CLI::App*, FinishCommand>> commands;
  for (const CommandDefinition& definition : definitions) {
    CLI::App* command = app.add_subcommand(definition.name, definition.summary);
    commands.emplace_back(command, definition.define(*command, line));
  }
  // CLI11 takes the words of a vector from its back, so it wants them last first: {"export", "3"}
  // is handed over as {"3", "export"}.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    // CallForHelp is itself a ParseError, so its handler has to come first; the other way round,
    // --help would end as a refused command line.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return helpOrRefusal(app, line);
  } catch (const CLI::ParseError& error) {
    return refusedParse(app, error);
  }
  if (const std::string refusal = finishProgram(); !refusal.empty()) return usageError(refusal);
  if (line.kind != CommandKind::Run) return line;  // --completion or --version
  // At most one command can have been parsed. With none the loop changes nothing and the kind
  // stays Run.
  for (std::size_t at = 0; at < commands.size(); ++at) {
    if (!commands[at].first->parsed()) continue;
    line.kind = definitions[at].kind;
    if (const std::string refusal = commands[at].second(); !refusal.empty())
      return usageError(refusal);
  }
  return line;
}

}  // namespace quillow
