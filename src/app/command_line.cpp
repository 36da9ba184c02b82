// The command line through CLI11: the program's options, and the lists, export and import commands.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace quillow {

namespace {

const std::map<std::string, DeckFormat> kFormatNames = {
    {"tsv", DeckFormat::Tsv}, {"csv", DeckFormat::Csv}, {"kvtml", DeckFormat::Kvtml}};

std::optional<DeckFormat> formatNamed(const std::string& name) {
  const auto found = kFormatNames.find(name);
  if (found == kFormatNames.end()) return std::nullopt;
  return found->second;
}

CommandLine usageError(const std::string& what) {
  CommandLine line;
  line.kind = CommandKind::UsageError;
  line.text = "quillow: " + what;
  return line;
}

}  // namespace

std::string versionText(const std::string& buildVersion, const std::string& gitDescribe) {
  std::string text = "Quillow 1.1 (build " + buildVersion;
  if (!gitDescribe.empty()) text += ", git " + gitDescribe;
  return text + ")";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& version) {
  CommandLine line;
  CLI::App app{"Quillow: a vocabulary trainer for English speakers who learn Russian.", "quillow"};
  app.set_help_flag("-h,--help", "Show every option and command, then end");
  std::string listsFolder;
  bool userLists = false;
  bool window = false;
  bool terminal = false;
  bool showVersion = false;
  CLI::Option* lists = app.add_option("--lists", listsFolder,
                                      "The folder of the word lists (default: the current folder)")
                           ->type_name("DIR");
  CLI::Option* user =
      app.add_flag("--user-lists", userLists,
                   "Keep the lists in $XDG_DATA_HOME/quillow (~/.local/share/quillow)");
  lists->excludes(user);
  CLI::Option* windowFlag =
      app.add_flag("--window", window, "Use the window; end when none can open");
  CLI::Option* terminalFlag = app.add_flag("--terminal", terminal, "Use the terminal display");
  windowFlag->excludes(terminalFlag);
  app.add_option("--scale", line.window.scale, "The window's whole-number scale (default 2)")
      ->check(CLI::Range(1, 8))
      ->type_name("1..8");
  app.add_flag("--fullscreen", line.window.fullscreen, "Start the window full screen");
  app.add_flag("--version", showVersion, "Show the version, then end");
  app.require_subcommand(0, 1);
  app.fallthrough();

  CLI::App* listsCommand =
      app.add_subcommand("lists", "One line per list: its number, pairs and first pair");
  CLI::App* exportCommand = app.add_subcommand(
      "export", "Write list N as UTF-8 (tab-separated to the output without FILE)");
  std::string exportFormat;
  std::string exportFile;
  exportCommand
      ->add_option("N", line.exportRequest.numberText, "The list's number as typed (7, 07)")
      ->required();
  CLI::Option* exportFileOption =
      exportCommand->add_option("FILE", exportFile, "The file: .tsv, .txt, .csv or .kvtml");
  exportCommand->add_option("--format", exportFormat, "The format, whatever FILE's name")
      ->check(CLI::IsMember({"tsv", "csv", "kvtml"}));

  CLI::App* importCommand = app.add_subcommand("import", "Read FILE into list N");
  ImportRequest& import = line.importRequest;
  std::string importFormat;
  importCommand->add_option("FILE", import.file, "A .tsv, .txt, .csv or .kvtml file")->required();
  importCommand->add_option("N", import.numberText, "The list's number as typed (7, 07)")
      ->required();
  importCommand->add_option("--format", importFormat, "The format, whatever FILE's name")
      ->check(CLI::IsMember({"tsv", "csv", "kvtml"}));
  importCommand->add_option("--russian-column", import.russianColumn, "The Russian column, from 1")
      ->check(CLI::Range(1, 64))
      ->type_name("K");
  importCommand->add_flag("--replace", import.replace, "Write over a list that exists");
  importCommand->add_flag("--split", import.split,
                          "More than 200 pairs: lists N, N+1, ... of 200 each");
  importCommand->add_flag("--strict", import.strict, "Write nothing if any row is refused");
  importCommand->add_flag("--dry-run", import.dryRun, "Report, and write nothing");

  CLI::App* reviewCommand =
      app.add_subcommand("review", "The program, straight into a test of the cards due now");
  RecordRequest& record = line.recordRequest;
  std::string recordList;
  CLI::App* dueCommand =
      app.add_subcommand("due", "The cards due now (every card with --all), of list N or all");
  CLI::Option* dueList = dueCommand->add_option("N", recordList, "The list's number");
  dueCommand->add_flag("--all", record.all, "Every card, due or not");
  CLI::App* historyCommand = app.add_subcommand("history", "Every answer, oldest first");
  CLI::Option* historyList = historyCommand->add_option("N", recordList, "The list's number");
  CLI::App* progressCommand =
      app.add_subcommand("progress", "Progress per list and in total, or a picture of it");
  CLI::Option* progressList = progressCommand->add_option("N", recordList, "The list's number");
  std::string plotFile;
  CLI::Option* plot = progressCommand->add_option("--plot", plotFile, "Draw the picture: .png or .svg")
                          ->type_name("FILE");
  std::string progressFormat = "text";
  progressCommand->add_option("--format", progressFormat, "text (the default) or tsv")
      ->check(CLI::IsMember({"text", "tsv"}));

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    line.kind = CommandKind::Help;
    line.text = app.help("", CLI::AppFormatMode::All);
    return line;
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  }
  if (showVersion) {
    line.kind = CommandKind::Version;
    line.text = version;
    return line;
  }
  if (lists->count() > 0) {
    if (listsFolder.empty()) return usageError("--lists: the folder's name is empty");
    line.listsPlace = ListsPlace::Folder;
    line.listsFolder = listsFolder;
  } else if (userLists) {
    line.listsPlace = ListsPlace::UserFolder;
  }
  line.display = window     ? DisplayChoice::Window
                 : terminal ? DisplayChoice::Terminal
                            : DisplayChoice::WindowOrTerminal;
  if (listsCommand->parsed()) {
    line.kind = CommandKind::Lists;
  } else if (exportCommand->parsed()) {
    line.kind = CommandKind::Export;
    if (exportFileOption->count() > 0) line.exportRequest.file = exportFile;
    line.exportRequest.format = formatNamed(exportFormat);
  } else if (importCommand->parsed()) {
    line.kind = CommandKind::Import;
    import.format = formatNamed(importFormat);
  } else if (reviewCommand->parsed()) {
    line.kind = CommandKind::Review;
  } else if (dueCommand->parsed() || historyCommand->parsed() || progressCommand->parsed()) {
    line.kind = dueCommand->parsed()       ? CommandKind::Due
                : historyCommand->parsed() ? CommandKind::History
                                           : CommandKind::Progress;
    if (dueList->count() + historyList->count() + progressList->count() > 0)
      record.numberText = recordList;
    if (plot->count() > 0) {
      if (!plotFile.ends_with(".png") && !plotFile.ends_with(".svg"))
        return usageError("--plot: the picture's name ends in .png or .svg");
      record.plotFile = plotFile;
    }
    record.tsv = progressFormat == "tsv";
  }
  return line;
}

}  // namespace quillow
