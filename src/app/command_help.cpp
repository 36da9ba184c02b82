// The help layout through CLI11's formatter, worded value checks, and refusals in words.
#include "app/command_help.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "app/shell_completion.h"

namespace quillow {

namespace {

// Turns CLI11's parse errors into plain sentences, lays out the help text and builds the checks
// for option values. A refusal goes from refusedCommandLine to inWords, which picks a sentence by
// the error's class and cuts the names out of CLI11's own message, so it depends on that message's
// wording; what it does not recognise passes through unchanged. The formatter's overrides build
// each help line as a name and a description, which entry sets in two columns with wrapText. The
// checks follow CLI11's convention that an empty string accepts the value and any other text is
// the refusal.
std::string joined(const std::vector<std::string>& items, const std::string& between,
                   const std::string& last) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    // `last` stands only before the final item: three items with ", " and " or " give "a, b or c",
    // two give "a or b", and one stands alone.
    if (k > 0) text += k + 1 == items.size() ? last : between;
    text += items[k];
  }
  return text;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t end = text.find(' ', at);
    found.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    // After the last word `end` is npos, and a search from npos finds nothing, which ends the
    // loop. Only blanks separate words; a line end would stay inside one.
    at = end;
  }
  return found;
}

// The command whose arguments were being read: the last one named on the command line.
const CLI::App* commandInProgress(const CLI::App* app) {
  const CLI::App* found = nullptr;
  // The empty filter makes CLI11 return every subcommand, named on the command line or not, so
  // parsed() has to tell them apart.
  for (const CLI::App* command : app->get_subcommands({})) {
    if (command->parsed() > 0) found = command;
  }
  return found;
}

// The option of the program or of a command whose name CLI11's text begins with or ends on.
const CLI::Option* optionNamedIn(const CLI::App* app, const std::string& text) {
  // The program comes first, so its option wins when a command has one of the same name.
  std::vector<const CLI::App*> apps = {app};
  for (const CLI::App* command : app->get_subcommands({})) apps.push_back(command);
  for (const CLI::App* each : apps) {
    for (const CLI::Option* option : each->get_options()) {
      for (const std::string& name : option->get_lnames()) {
        const std::string full = "--" + name;
        // The colon and the leading blank mark where the name stops and starts; without them a
        // name could match as part of a longer one.
        if (text.rfind(full + ":", 0) == 0 || text.ends_with(" " + full)) return option;
      }
    }
  }
  return nullptr;
}

// The name of an option's value as its type_name gives it (DIR, N); CLI11 adds its checks'
// notation after a colon (N:INT in [1 - 8]), which is left out, and an option given no name
// of its own has CLI11's type (TEXT, INT), which says nothing to a user.
std::string valueName(const CLI::Option* option) {
  const std::string full = option->get_type_name();
  const std::string name = full.substr(0, full.find(':'));
  for (const char* generic : {"", "TEXT", "INT", "UINT", "FLOAT", "BOOLEAN", "ENUM", "VALUE"}) {
    if (name == generic) return "VALUE";
  }
  return name;
}

// "quillow export N [FILE]": how a command is given, from its arguments.
std::string commandUsage(const CLI::App* command) {
  std::string usage = "quillow " + command->get_name();
  for (const CLI::Option* argument :
       command->get_options([](const CLI::Option* option) { return option->get_positional(); })) {
    // The positional name alone, without any option names; brackets mark an argument that may be
    // left out.
    const std::string name = argument->get_name(true, false);
    usage += " " + (argument->get_required() ? name : "[" + name + "]");
  }
  return usage;
}

// The edits (a letter left out, put in, changed, or two letters swapped) between two words.
std::size_t editsBetween(const std::string& a, const std::string& b) {
  // d[i][j] is the number of edits that turn the first i letters of `a` into the first j of `b`.
  // Row 0 and column 0 stand for the empty beginning, where every letter is one edit.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbouring letters swapped count as one edit instead of two changes: "exprot" is 1
      // away from "export".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The name a mistyped word was most likely meant to be: at most two edits away, and fewer
// than half its letters; "" when none is so near.
std::string nearestName(const std::string& word, const std::vector<std::string>& names) {
  std::string nearest;
  // An exclusive limit: 4 letters give min(3, 2) = 2, so one edit is allowed; 5 or more give 3, so
  // two are. One or two letters give 1, which only an exact match meets, and an empty word matches
  // nothing.
  std::size_t fewest = std::min<std::size_t>(3, (word.size() + 1) / 2);
  for (const std::string& name : names) {
    const std::size_t edits = editsBetween(word, name);
    // The strict comparison keeps the earlier name when two are equally near.
    if (edits < fewest) {
      fewest = edits;
      nearest = name;
    }
  }
  return nearest;
}

// "; did you mean X?" for the nearest of the names, or "".
std::string didYouMean(const std::string& word, const std::vector<std::string>& names) {
  const std::string nearest = nearestName(word, names);
  return nearest.empty() ? "" : "; did you mean " + nearest + "?";
}

// The options a word on the command line may name: the program's, and the command's.
std::vector<std::string> optionNames(const CLI::App* app, const CLI::App* command) {
  std::vector<std::string> names;
  for (const CLI::App* each : {app, command}) {
    if (each == nullptr) continue;
    for (const CLI::Option* option : each->get_options()) {
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
  }
  return names;
}

std::vector<std::string> commandNames(const CLI::App* app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app->get_subcommands({})) names.push_back(command->get_name());
  return names;
}

std::string inWords(const CLI::App* app, const CLI::Error& error) {
  const std::string text = error.what();
  const CLI::App* command = commandInProgress(app);
  const std::string ofCommand = command ? " of the " + command->get_name() + " command" : "";
  // By the error's class: CLI11 gives some of them the program's name as their own.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // CLI11 joins the extras from the last one back.
    std::vector<std::string> extras = words(text.substr(text.find(": ") + 2));
    std::reverse(extras.begin(), extras.end());
    bool allOptions = true;
    for (const std::string& extra : extras) allOptions = allOptions && extra.starts_with("-");
    const std::string them = joined(extras, ", ", " and ");
    const bool one = extras.size() == 1;
    if (allOptions) {
      // A suggestion is made only for a single option, and without its value: "--name=3" is
      // compared as "--name".
      return them + (one ? " is not an option" : " are not options") + ofCommand +
             (one ? didYouMean(extras.front().substr(0, extras.front().find('=')),
                               optionNames(app, command))
                  : "");
    }
    if (command)
      return them + (one ? " was" : " were") + " not expected by the " + command->get_name() +
             " command";
    // A mistyped command: what follows it is its own.
    if (!extras.front().starts_with("-")) {
      // Only the first extra is compared, because the words after it would be the arguments of the
      // command that was meant.
      const std::string meant = nearestName(extras.front(), commandNames(app));
      if (!meant.empty()) return extras.front() + " is not a command; did you mean " + meant + "?";
    }
    return them + (one ? " is not a command" : " are not commands");
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    const std::size_t at = text.find(" excludes ");
    if (at != std::string::npos)
      return text.substr(0, at) + " and " + text.substr(at + 10) + " cannot be given together";
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && command &&
      text.ends_with(" is required")) {
    // The 12 characters cut off are " is required", which leaves the bare name of what is missing.
    // Without a command in progress the message stays as CLI11 wrote it.
    return "the " + command->get_name() + " command needs " + text.substr(0, text.size() - 12) +
           " (" + commandUsage(command) + ")";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr ||
      dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    if (const CLI::Option* option = optionNamedIn(app, text)) {
      // optionNamedIn matches by long name only, so the option it returns has at least one and
      // front() is valid.
      const std::string optionName = "--" + option->get_lnames().front();
      // A type size of 0 is how CLI11 marks a flag, so the mistake there is a value given, not one
      // left out.
      if (option->get_type_size() == 0) return optionName + " takes no value";
      return optionName + " needs a value (" + optionName + " " + valueName(option) + ")";
    }
  }
  // A value refused by a check (its words are the check's own), or anything else as it stands.
  return text;
}

}  // namespace

HelpFormatter::HelpFormatter() {
  // The keys are the words CLI11 looks up when it lays out the help; the second words are what the
  // user sees.
  label("Positionals", "Arguments");
  label("SUBCOMMAND", "COMMAND");
  label("Commands", "Commands");
}

std::string HelpFormatter::entry(const std::string& name, const std::string& description,
                                 std::size_t indent) const {
  std::string line = std::string(indent, ' ') + name;
  // At least two blanks must part the name from its description. A name too long for that keeps
  // its line to itself, and the description starts on the next line in the same column, so
  // wrapText gets the same start either way.
  if (line.size() + 2 > kHelpColumn) {
    line += "\n" + std::string(kHelpColumn, ' ');
  } else {
    line.resize(kHelpColumn, ' ');
  }
  return line + wrapText(description, kHelpColumn, kHelpColumn, kHelpWidth) + "\n";
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
  return entry(make_option_name(option, isPositional) + make_option_opts(option),
               make_option_desc(option), 2);
}

std::string HelpFormatter::make_option_name(const CLI::Option* option, bool isPositional) const {
  if (isPositional) return option->get_name(true, false);
  std::vector<std::string> names;
  for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  return joined(names, ", ", ", ");
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  // A flag has no type name at all.
  if (option->get_positional() || option->get_type_size() == 0 || option->get_type_name().empty())
    return "";
  return " " + valueName(option);
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
  std::string description = option->get_description();
  std::vector<std::string> excluded;
  // Each excluded option is shown with all its names, and the whole is added to the description as
  // "; not with --a or --b".
  for (const CLI::Option* other : option->get_excludes())
    excluded.push_back(make_option_name(other, false));
  if (!excluded.empty()) description += "; not with " + joined(excluded, ", ", " or ");
  return description;
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  const std::string description = app->get_description();
  return description.empty() ? "" : wrapText(description, 0, 0, kHelpWidth) + "\n\n";
}

std::string HelpFormatter::make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const {
  const std::vector<const CLI::App*> commands = app->get_subcommands([](const CLI::App* command) {
    // CLI11 keeps option groups as subcommands without a name, so the name test leaves them out of
    // the list.
    return !command->get_name().empty() && !command->get_disabled();
  });
  if (commands.empty()) return "";
  std::string text = "\n" + get_label("Commands") + ":\n";
  for (const CLI::App* command : commands) {
    // The full help shows each command with its arguments and options; the ordinary help gives it
    // one entry.
    text += mode == CLI::AppFormatMode::All
                ? make_expanded(command)
                : entry(command->get_name(), command->get_description(), 2);
  }
  return text;
}

std::string HelpFormatter::make_expanded(const CLI::App* command) const {
  std::string usage = command->get_name();
  const std::vector<const CLI::Option*> arguments =
      command->get_options([](const CLI::Option* option) { return option->get_positional(); });
  for (const CLI::Option* argument : arguments) usage += " " + make_option_usage(argument);
  std::string text = entry(usage, command->get_description(), 2);
  for (const CLI::Option* argument : arguments)
    text += entry(make_option_name(argument, true), make_option_desc(argument), 6);
  for (const CLI::Option* option : command->get_options([command](const CLI::Option* option) {
         // The command's help option is skipped, since it would otherwise be repeated under each
         // command.
         return option->nonpositional() && option != command->get_help_ptr();
       })) {
    text += entry(make_option_name(option, false) + make_option_opts(option),
                  make_option_desc(option), 6);
  }
  return text;
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  // Climbs to the top of the command tree: the program prints its own footer, while a command gets
  // a pointer to the program's help instead.
  const CLI::App* program = app;
  while (program->get_parent() != nullptr) program = program->get_parent();
  if (program == app) {
    std::string footer;
    // Lines are wrapped one at a time because wrapText breaks only at blanks and would count a
    // line end as part of a word. An empty line stays an empty line.
    std::istringstream lines(app->get_footer());
    for (std::string line; std::getline(lines, line);)
      footer += wrapText(line, 0, 0, kHelpWidth) + "\n";
    return footer;
  }
  return wrapText("The program's options ('" + program->get_name() +
                      " --help') may be given as well, before or after the command.",
                  0, 0, kHelpWidth) +
         "\n";
}

std::string wrapText(const std::string& text, std::size_t firstColumn, std::size_t indent,
                     std::size_t width) {
  std::string wrapped;
  // Text already standing before the first word is counted through firstColumn, while later lines
  // start at `indent`.
  std::size_t column = firstColumn;
  bool lineEmpty = true;
  for (const std::string& word : words(text)) {
    // A line may fill the width exactly: with width 10, "alpha beta" takes 5 + 1 + 4 = 10 and
    // stays together, and "gamma" goes to the next line. A word longer than the width is not split
    // but overruns its line, since a break is made only after a word.
    if (!lineEmpty && column + 1 + word.size() > width) {
      wrapped += "\n" + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += word.size();
    lineEmpty = false;
  }
  return wrapped;
}

CLI::Validator wholeNumberFrom(int low, int high) {
  return CLI::Validator(
      [low, high](std::string& value) -> std::string {
        int number = 0;
        const char* end = value.data() + value.size();
        const auto [stop, failure] = std::from_chars(value.data(), end, number);
        // The whole text must be the number: "07" reads as 7, while "7x" stops early, and "+7", "
        // 7" and an empty value fail. A number too large for an int is also a failure, not a
        // wrapped value.
        if (failure == std::errc{} && stop == end && number >= low && number <= high) return "";
        return value + " is not a whole number from " + std::to_string(low) + " to " +
               std::to_string(high);
      },
      "");
}

std::string choicesText(const std::vector<std::string>& names) {
  return joined(names, ", ", " or ");
}

std::string manualChoices(const std::vector<std::string>& names) {
  std::vector<std::string> underlined;
  for (const std::string& name : names) underlined.push_back("_" + name + "_");
  return joined(underlined, "|", "|");
}

CLI::Validator oneOf(const std::vector<std::string>& names) {
  // The names are captured by copy, because the check is run after this call has returned. The
  // comparison is exact, so upper and lower case differ.
  return CLI::Validator(
      [names](std::string& value) -> std::string {
        for (const std::string& name : names) {
          if (value == name) return "";
        }
        return value + " is not " + choicesText(names);
      },
      "", kChoicesCheckName + (" " + joined(names, " ", " ")));
}

CLI::Validator offering(const std::vector<std::string>& names) {
  // Accepts every value; it exists for its name, which lists the choices in the same form as
  // oneOf.
  return CLI::Validator([](std::string&) { return std::string(); }, "",
                        kChoicesCheckName + (" " + joined(names, " ", " ")));
}

std::string refusedCommandLine(const CLI::App* app, const CLI::Error& error) {
  return "quillow: " + inWords(app, error);
}

}  // namespace quillow
