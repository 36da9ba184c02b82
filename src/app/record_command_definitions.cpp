// The review record's commands of the command line: review, due, history and progress, their
// options and their words for the help and the manual.
#include <memory>

#include "app/command_definitions.h"
#include "app/command_help.h"
#include "console/file_services.h"
#include "wordlists/list_size.h"

namespace quillow {

namespace {

// What progress prints, by the names --format takes; the first is the default.
struct ProgressFormat {
  // The word typed after --format, matched exactly in defineProgress.
  const char* name;
  // Copied into the request's tsv field when this row's name is the one chosen.
  bool tsv;
};
// The order matters: the first row supplies the default value and the words "(the default)" in the
// option's description, so a new format belongs after it. The table must not be empty, since
// defineProgress reads its first row.
constexpr ProgressFormat kProgressFormats[] = {{"text", false}, {"tsv", true}};

// Builds the names from the table, so the option's description, its check and the manual's
// synopsis follow a change to the table.
std::vector<std::string> progressFormatNames() {
  std::vector<std::string> names;
  for (const ProgressFormat& format : kProgressFormats) names.emplace_back(format.name);
  return names;
}

// The list N of due, history and progress, as typed, into the request when it is given.
FinishCommand addListNumber(CLI::App& command, RecordRequest& request) {
  // The parser writes into this string after this function has returned, so it lives on the heap.
  // The returned step holds a share of it, which means that the step has to be kept until parsing
  // is over.
  auto number = std::make_shared<std::string>();
  CLI::Option* option = command.add_option("N", *number, "The list's number");
  return [&request, number, option] {
    // The count tells an argument that was given from one left out; without one, numberText keeps
    // the value it had. The text is passed on as typed, with no check here that it is a number.
    if (option->count() > 0) request.numberText = *number;
    // An empty string means there is nothing to complain of; a step that refuses its input returns
    // the message instead, as the one for --plot does.
    return std::string();
  };
}

// FIRST goes into numberText, the field that the other commands use for their single list, and
// LAST into lastText. Arguments fill in the order they are added, so FIRST must be added before
// LAST: "review 3" sets only numberText, "review 3 5" sets numberText to "3" and lastText to "5".
FinishCommand defineReview(CLI::App& command, CommandLine& line) {
  RecordRequest& request = line.recordRequest;
  auto first = std::make_shared<std::string>();
  auto last = std::make_shared<std::string>();
  CLI::Option* firstOption =
      command.add_option("FIRST", *first, "The first list's number (alone: that list)");
  CLI::Option* lastOption = command.add_option("LAST", *last, "The last list's number");
  return [&request, first, last, firstOption, lastOption] {
    if (firstOption->count() > 0) request.numberText = *first;
    // Left untouched when only FIRST was typed, which is how a single list differs from a range.
    // The order of the two numbers is not checked here.
    if (lastOption->count() > 0) request.lastText = *last;
    return std::string();
  };
}

// The --all flag is bound directly to the request and is set while parsing, so the list number's
// step is the only one left to run afterwards.
FinishCommand defineDue(CLI::App& command, CommandLine& line) {
  FinishCommand number = addListNumber(command, line.recordRequest);
  command.add_flag("--all", line.recordRequest.all, "Every card, due or not");
  return number;
}

FinishCommand defineHistory(CLI::App& command, CommandLine& line) {
  return addListNumber(command, line.recordRequest);
}

FinishCommand defineProgress(CLI::App& command, CommandLine& line) {
  RecordRequest& request = line.recordRequest;
  // Kept to be called from this command's own step below, because a command returns just one.
  FinishCommand number = addListNumber(command, request);
  auto plotFile = std::make_shared<std::string>();
  CLI::Option* plot =
      command.add_option("--plot", *plotFile, "Draw the picture: .png or .svg")->type_name("FILE");
  command.add_flag("--replace", request.replace, "Write over a picture FILE that exists");
  // Starts as the default name, so the lookup in the step below finds a row even when --format is
  // not typed.
  auto format = std::make_shared<std::string>(kProgressFormats[0].name);
  const std::vector<std::string> names = progressFormatNames();
  // With the present table this gives "text (the default) or " followed by the choices text of
  // "tsv" alone.
  const std::string described =
      names.front() + " (the default) or " +
      choicesText(std::vector<std::string>(names.begin() + 1, names.end()));
  // A word outside the table fails this check during parsing, so the step below needs no branch
  // for an unknown format.
  command.add_option("--format", *format, described)->check(oneOf(names));
  return [&request, number, plotFile, plot, format] {
    // The result can be dropped because the list number's step returns an empty string on both of
    // its paths.
    number();
    if (plot->count() > 0) {
      // The name after the folder, .png or .svg in any case, with a name before it: ".png"
      // alone is a hidden file of no kind.
      const std::string shout = upperCase(plotFile->substr(plotFile->rfind('/') + 1));
      // The suffix has four characters, so a name needs at least five. "out/Week.png" is cut to
      // "WEEK.PNG" and passes; "out/.svg" is cut to ".SVG", four characters, and is refused.
      // Without a slash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole text.
      if (shout.size() <= 4 || (!shout.ends_with(".PNG") && !shout.ends_with(".SVG")))
        return std::string("--plot: the picture's name ends in .png or .svg");
      // The path is stored as typed; the upper-case copy serves only the comparison.
      request.plotFile = *plotFile;
    }
    for (const ProgressFormat& named : kProgressFormats) {
      if (*format == named.name) request.tsv = named.tsv;
    }
    return std::string();
  };
}

}  // namespace

std::vector<CommandDefinition> recordCommandDefinitions() {
  // The limit is spliced into review's description below, so the help states the same number as
  // the rest of the program.
  const std::string most = mostPairsText();
  return {
      {CommandKind::Review, "review",
       "The program, straight into a test of the cards due now (of lists FIRST to LAST)",
       "[_FIRST_ [_LAST_]]",
       R"(Start the program as usual; after Enter on the title screen the cards due now (oldest
due first, at most )" +
           most + R"( pairs) are the test, and the test kind menu follows. Each direction
asks only the cards due in it. With _FIRST_ and _LAST_ only the cards of lists _FIRST_
to _LAST_ are asked, with _FIRST_ alone only those of that list, as the self-test takes
its range (a _FIRST_ after _LAST_ is a usage error). With nothing due, print when the
next card is due and end with status 0 without opening a window. When more pairs were
due than one review takes, the program says on leaving how many are still due.)",
       defineReview},
      {CommandKind::Due, "due", "The cards due now (every live card with --all), of list N or all",
       "[*--all*] [_N_]",
       R"(Print the cards due now (every card with *--all*) of list _N_ or of all lists, sorted by
due time: due, list, direction, english, russian, state, stability, difficulty, card.
Only live cards are printed, with *--all* too: a card whose pair is no longer in its list
(edited out, dropped by *import --replace*, or its list file removed) is left out.)",
       defineDue},
      {CommandKind::History, "history", "Every answer, in the order given", "[_N_]",
       R"(Print every answer of list _N_ or of all lists in the order they were given (which a
clock set back makes other than the order of their times): time, list, direction,
english, russian, test, answer, rating, card. _card_ is the card's own number, the same
in *due* and kept when an edit moves the pair, so the history can be replayed card by
card into the schedules *due --all* prints.)",
       defineHistory},
      {CommandKind::Progress, "progress", "Progress per list and in total, or a picture of it",
       "[_N_] [*--plot* _FILE_ [*--replace*]] [*--format* " + manualChoices(progressFormatNames()) +
           "]",
       R"(Print per list and in total: pairs, cards seen, cards due now, cards learned (stable for
21 days or more), answers and the share right in the last 30 days, the day streak, and
the retention by multiple choice and typed: the share right of the last 30 days' reviews
of cards past their learning steps, which, unlike the share right, is what memory kept;
on a terminal each list has a chart of its share right per day, of as many of the last 30
days as fit the terminal's width. *--format tsv* prints the
same tab-separated, with the number of reviews beside each retention. *--plot* _FILE_
draws a picture instead, PNG or SVG by the name's extension: answers and share right per
day, cards learned over time, the cards due in the next 30 days (the first column is
today), and a table of each list (the first 12, then how many more) and the total with
their retention; when the record is longer than the year the panels show, it says so. A
_FILE_ that exists is kept (status 65) unless *--replace* is given.)",
       defineProgress},
  };
}

}  // namespace quillow
