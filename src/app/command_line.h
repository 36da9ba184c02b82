// The program's command line, read from argv into one record without starting anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/window_options.h"
#include "exchange/list_commands.h"
#include "speech/say_command.h"

namespace quillow {

enum class CommandKind {
  Run,
  Lists,
  Export,
  Import,
  Review,
  Due,
  History,
  Progress,
  Say,
  Help,
  Version,
  UsageError
};

// Where the lists are: the current folder, --lists DIR, or --user-lists.
enum class ListsPlace { CurrentFolder, Folder, UserFolder };

// Which display the program opens: the window where it can, else the terminal; or one forced.
enum class DisplayChoice { WindowOrTerminal, Window, Terminal };

// The review record's commands: the list N as typed (review's FIRST), review's LAST, due
// --all, progress --plot and --format.
struct RecordRequest {
  std::optional<std::string> numberText;
  std::optional<std::string> lastText;
  bool all = false;
  std::optional<std::string> plotFile;
  bool replace = false;  // progress --plot: write over a picture that exists
  bool tsv = false;
};

struct CommandLine {
  CommandKind kind = CommandKind::Run;
  ListsPlace listsPlace = ListsPlace::CurrentFolder;
  std::string listsFolder;  // for ListsPlace::Folder
  DisplayChoice display = DisplayChoice::WindowOrTerminal;
  WindowOptions window;
  bool speak = false;  // every answer screen speaks its pair's Russian by itself
  ExportRequest exportRequest;
  ImportRequest importRequest;
  RecordRequest recordRequest;
  SayRequest sayRequest;
  std::string text;  // Help: the usage; Version: the line; UsageError: the line naming it
};

// Reads the arguments after the program's name. `version` is the text --version prints.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& version);

// The program's title and the build's version, "Quillow <version> (build <major.minor.patch>)",
// with " git <describe>" when one is known.
std::string versionText(const std::string& buildVersion, const std::string& gitDescribe);

}  // namespace quillow
