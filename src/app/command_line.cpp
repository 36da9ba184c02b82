// The command line through CLI11: the program's options, and the lists, export and import commands.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>

#include "app/command_help.h"
#include "app/shell_completion.h"
#include "console/file_services.h"
#include "console/version.h"
#include "wordlists/list_size.h"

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
  std::string text = std::string(kProgramTitle) + " (build " + buildVersion;
  if (!gitDescribe.empty()) text += ", git " + gitDescribe;
  return text + ")";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& version) {
  CommandLine line;
  CLI::App app{"Quillow: a vocabulary trainer for English speakers who learn Russian.", "quillow"};
  // Set first: the commands take the program's formatter, help flag and refusal words.
  app.formatter(std::make_shared<HelpFormatter>());
  app.failure_message(refusedCommandLine);
  app.set_help_flag("-h,--help", "Show this help, then end");
  app.footer(
      "Without a command Quillow starts at its title screen; Esc in the main menu ends it.\n"
      "F12 speaks the Russian on the screen (espeak-ng's Russian voice, if installed).\n"
      "'quillow COMMAND --help' shows one command alone.");
  std::string listsFolder;
  bool userLists = false;
  bool window = false;
  bool terminal = false;
  bool showVersion = false;
  CLI::Option* lists = app.add_option("--lists", listsFolder,
                                      "Keep the word lists in DIR (default: the current folder)")
                           ->type_name("DIR");
  CLI::Option* user = app.add_flag("--user-lists", userLists,
                                   "Keep the word lists in $XDG_DATA_HOME/quillow/lists "
                                   "(~/.local/share/quillow/lists), as the menu entry does");
  lists->excludes(user);
  CLI::Option* windowFlag =
      app.add_flag("--window", window, "Use the window; end when none can open");
  CLI::Option* terminalFlag = app.add_flag("--terminal", terminal, "Use the terminal");
  windowFlag->excludes(terminalFlag);
  app.add_option("--scale", line.window.scale,
                 "Show each pixel of the screen as N x N, N from 1 to 8 (default: the largest at "
                 "which the window takes at most about two thirds of the screen's height)")
      ->check(wholeNumberFrom(1, 8))
      ->type_name("N");
  app.add_flag("--fullscreen", line.window.fullscreen, "Start the window full screen");
  app.add_flag("--speak", line.speak, "Speak the pair's Russian by itself on every answer screen");
  app.add_flag("--version", showVersion, "Show the version, then end");
  std::string completionShell;
  CLI::Option* completion =
      app.add_option("--completion", completionShell,
                     "Show the completion of these options and commands for SHELL (bash or "
                     "zsh), then end")
          ->check(oneOf({"bash", "zsh"}))
          ->type_name("SHELL");
  app.require_subcommand(0, 1);
  app.fallthrough();

  CLI::App* listsCommand =
      app.add_subcommand("lists", "One line per list: its number, pairs and first pair");
  CLI::App* exportCommand = app.add_subcommand(
      "export", "Write list N as UTF-8 to FILE (tab-separated to the output without FILE)");
  std::string exportFormat;
  std::string exportFile;
  exportCommand
      ->add_option("N", line.exportRequest.numberText, "The list's number as typed (7, 07)")
      ->required();
  CLI::Option* exportFileOption = exportCommand->add_option(
      "FILE", exportFile, "The file to write: .tsv or .txt, .csv, or .kvtml; - for the output");
  const std::vector<std::string> formats = {"tsv", "csv", "kvtml"};
  exportCommand
      ->add_option("--format", exportFormat, "tsv, csv or kvtml, whatever FILE's name says")
      ->check(oneOf(formats))
      ->type_name("FORMAT");
  exportCommand->add_flag("--plain", line.exportRequest.plain,
                          "The pairs alone, no header lines (for quiz programs)");
  exportCommand->add_flag("--replace", line.exportRequest.replace, "Write over a FILE that exists");

  CLI::App* importCommand = app.add_subcommand("import", "Read the pairs of FILE into list N");
  ImportRequest& import = line.importRequest;
  std::string importFormat;
  importCommand
      ->add_option("FILE", import.file, "A .tsv or .txt, .csv or .kvtml file; - for the input")
      ->required();
  importCommand->add_option("N", import.numberText, "The list's number as typed (7, 07)")
      ->required();
  importCommand
      ->add_option("--format", importFormat, "tsv, csv or kvtml, whatever FILE's name says")
      ->check(oneOf(formats))
      ->type_name("FORMAT");
  importCommand
      ->add_option("--russian-column", import.russianColumn,
                   "Take the Russian from column K, counted from 1")
      ->check(wholeNumberFrom(1, 64))
      ->type_name("K");
  importCommand
      ->add_option("--english-column", import.englishColumn,
                   "Take the English from column K (default: the one English can hold)")
      ->check(wholeNumberFrom(1, 64))
      ->type_name("K");
  std::string importEncoding;
  CLI::Option* encodingOption =
      importCommand
          ->add_option("--encoding", importEncoding,
                       std::string("Read FILE as ") + encodingNamesText() +
                           " (default: what its bytes tell)")
          ->check(offering({"utf-8", "windows-1251", "koi8-r", "cp866"}))
          ->type_name("NAME");
  importCommand->add_flag("--replace", import.replace, "Write over a list that exists");
  importCommand->add_flag(
      "--split", import.split,
      "More than " + mostPairsText() + " pairs: lists N, N+1, ... of " + mostPairsText() + " each");
  importCommand->add_flag("--html", import.html,
                          "Read the fields as HTML (<br> a blank), whatever FILE's header says");
  importCommand->add_flag("--strict", import.strict, "Write nothing if any row is refused");
  importCommand->add_flag("--dry-run", import.dryRun, "Report, and write nothing");

  CLI::App* reviewCommand = app.add_subcommand(
      "review", "The program, straight into a test of the cards due now (of lists FIRST to LAST)");
  RecordRequest& record = line.recordRequest;
  std::string recordList;
  std::string lastList;
  CLI::Option* reviewFirst =
      reviewCommand->add_option("FIRST", recordList, "The first list's number (alone: that list)");
  CLI::Option* reviewLast = reviewCommand->add_option("LAST", lastList, "The last list's number");
  CLI::App* dueCommand =
      app.add_subcommand("due", "The cards due now (every live card with --all), of list N or all");
  CLI::Option* dueList = dueCommand->add_option("N", recordList, "The list's number");
  dueCommand->add_flag("--all", record.all, "Every card, due or not");
  CLI::App* historyCommand = app.add_subcommand("history", "Every answer, in the order given");
  CLI::Option* historyList = historyCommand->add_option("N", recordList, "The list's number");
  CLI::App* progressCommand =
      app.add_subcommand("progress", "Progress per list and in total, or a picture of it");
  CLI::Option* progressList = progressCommand->add_option("N", recordList, "The list's number");
  std::string plotFile;
  CLI::Option* plot =
      progressCommand->add_option("--plot", plotFile, "Draw the picture: .png or .svg")
          ->type_name("FILE");
  progressCommand->add_flag("--replace", record.replace, "Write over a picture FILE that exists");
  std::string progressFormat = "text";
  progressCommand->add_option("--format", progressFormat, "text (the default) or tsv")
      ->check(oneOf({"text", "tsv"}));

  CLI::App* sayCommand =
      app.add_subcommand("say", "Speak the Russian of every pair of list N, in order");
  SayRequest& say = line.sayRequest;
  sayCommand->add_option("N", say.numberText, "The list's number as typed (7, 07)")->required();
  sayCommand->add_flag("--ipa", say.ipa,
                       "Print english, russian and espeak-ng's IPA, tab-separated, instead");
  std::string wavFile;
  CLI::Option* wav =
      sayCommand->add_option("--wav", wavFile, "Write the speech to a WAV file instead")
          ->type_name("FILE");
  sayCommand->add_flag("--replace", say.replace, "Write over a FILE that exists");
  wav->excludes(sayCommand->get_option("--ipa"));

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The help is no reason to pass over a word that is no option or command.
    if (const std::vector<std::string> extras = app.remaining(true); !extras.empty()) {
      CommandLine refused;
      refused.kind = CommandKind::UsageError;
      refused.text = refusedCommandLine(&app, CLI::ExtrasError(extras));
      return refused;
    }
    line.kind = CommandKind::Help;
    line.text = app.help("", CLI::AppFormatMode::All);
    return line;
  } catch (const CLI::ParseError& error) {
    // Through the program's failure message, which words it.
    std::ostringstream out;
    std::ostringstream refusal;
    app.exit(error, out, refusal);
    CommandLine refused;
    refused.kind = CommandKind::UsageError;
    refused.text = refusal.str();
    while (refused.text.ends_with('\n')) refused.text.pop_back();
    return refused;
  }
  if (completion->count() > 0) {
    line.kind = CommandKind::Help;
    line.text = completionShell == "zsh" ? zshCompletionScript(app) : bashCompletionScript(app);
    return line;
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
    // `export N -` writes to the standard output, as without FILE.
    if (exportFileOption->count() > 0 && exportFile != "-") line.exportRequest.file = exportFile;
    line.exportRequest.format = formatNamed(exportFormat);
  } else if (importCommand->parsed()) {
    line.kind = CommandKind::Import;
    import.format = formatNamed(importFormat);
    if (encodingOption->count() > 0) {
      import.encoding = encodingOfName(importEncoding);
      if (!import.encoding) {
        return usageError("--encoding: " + importEncoding + " is not " + encodingNamesText());
      }
    }
    if (import.englishColumn > 0 && import.englishColumn == import.russianColumn)
      return usageError("--english-column and --russian-column name the same column");
  } else if (sayCommand->parsed()) {
    line.kind = CommandKind::Say;
    if (wav->count() > 0) {
      if (wavFile.empty()) return usageError("--wav: the file's name is empty");
      say.wav = wavFile;
    }
  } else if (reviewCommand->parsed()) {
    line.kind = CommandKind::Review;
    if (reviewFirst->count() > 0) record.numberText = recordList;
    if (reviewLast->count() > 0) record.lastText = lastList;
  } else if (dueCommand->parsed() || historyCommand->parsed() || progressCommand->parsed()) {
    line.kind = dueCommand->parsed()       ? CommandKind::Due
                : historyCommand->parsed() ? CommandKind::History
                                           : CommandKind::Progress;
    if (dueList->count() + historyList->count() + progressList->count() > 0)
      record.numberText = recordList;
    if (plot->count() > 0) {
      // The name after the folder, .png or .svg in any case, with a name before it: ".png"
      // alone is a hidden file of no kind.
      const std::string shout = upperCase(plotFile.substr(plotFile.rfind('/') + 1));
      if (shout.size() <= 4 || (!shout.ends_with(".PNG") && !shout.ends_with(".SVG")))
        return usageError("--plot: the picture's name ends in .png or .svg");
      record.plotFile = plotFile;
    }
    record.tsv = progressFormat == "tsv";
  }
  return line;
}

}  // namespace quillow
