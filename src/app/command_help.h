// How the command line speaks: the help as CLI11's formatter lays it out for Quillow, the
// checks of option values in words, and a refused command line as one line in words.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace quillow {

// The help of the program and of each command: options by their names and the name of their
// value (--lists DIR), the description beside them wrapped at 80 columns, what an option cannot
// be given with said in words, the commands with their own arguments and options under them.
// Nothing of CLI11's own notation (REQUIRED, TEXT, INT in [1 - 8], Excludes:).
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter();
  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_option_name(const CLI::Option* option, bool isPositional) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_option_desc(const CLI::Option* option) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
  std::string make_expanded(const CLI::App* command) const override;
  // The program's footer; under a command, that the program's options go with it.
  std::string make_footer(const CLI::App* app) const override;

 private:
  // One entry: the name column indented by `indent`, the description wrapped beside it.
  std::string entry(const std::string& name, const std::string& description,
                    std::size_t indent) const;
};

// The column the descriptions start at, and the width the help is wrapped to.
inline constexpr std::size_t kHelpColumn = 26;
inline constexpr std::size_t kHelpWidth = 80;

// `text` wrapped at blanks to lines of at most `width` columns, every line after the first
// indented by `indent` blanks; a word longer than a line stands alone.
std::string wrapText(const std::string& text, std::size_t firstColumn, std::size_t indent,
                     std::size_t width);

// Value checks whose refusals read as words ("9 is not a whole number from 1 to 8") and add
// nothing to the help.
CLI::Validator wholeNumberFrom(int low, int high);
CLI::Validator oneOf(const std::vector<std::string>& names);
// The words of such a choice, "tsv, csv or kvtml"; and as the manual writes them,
// "_tsv_|_csv_|_kvtml_".
std::string choicesText(const std::vector<std::string>& names);
std::string manualChoices(const std::vector<std::string>& names);
// A check that takes any value (the option checks it itself) and offers these words to the
// shell's completion.
CLI::Validator offering(const std::vector<std::string>& names);

// The line for a command line that CLI11 refused, for App::failure_message: "quillow: " and
// what is wrong in words, naming the option or argument and the command it belongs to.
std::string refusedCommandLine(const CLI::App* app, const CLI::Error& error);

}  // namespace quillow
