// The word-list commands of the command line: lists, export, import and say, their options
// and their words for the help and the manual.
#include <memory>

#include "app/command_definitions.h"
#include "app/command_help.h"
#include "exchange/russian_code_pages.h"
#include "wordlists/list_size.h"

namespace quillow {

namespace {

// The file formats of export and import by the names --format takes.
struct FormatName {
  const char* name;
  DeckFormat format;
};
// The one table behind the check of --format, its help, the manual's choices and the lookup, so a
// format added here reaches all four. Its order is the order in which the names are shown.
constexpr FormatName kFormatNames[] = {
    {"tsv", DeckFormat::Tsv}, {"csv", DeckFormat::Csv}, {"kvtml", DeckFormat::Kvtml}};

std::vector<std::string> formatNames() {
  std::vector<std::string> names;
  for (const FormatName& named : kFormatNames) names.emplace_back(named.name);
  return names;
}

// Compares exactly, capitals included. An empty name, which is what the finishes pass when
// --format was not given, matches no entry and gives nullopt, so the request then carries no
// chosen format.
std::optional<DeckFormat> formatNamed(const std::string& name) {
  for (const FormatName& named : kFormatNames) {
    if (name == named.name) return named.format;
  }
  return std::nullopt;
}

// The --format of export and import, into `name`.
void addFormat(CLI::App& command, std::string& name) {
  // The check refuses other names during the parse, so by the time a finish calls formatNamed the
  // name is either one from the table or still empty.
  command.add_option("--format", name, choicesText(formatNames()) + ", whatever FILE's name says")
      ->check(oneOf(formatNames()))
      ->type_name("FORMAT");
}

// Nothing to bind and nothing to refuse, but parseCommandLine calls a finish for whichever command
// was parsed, so an empty one is returned.
FinishCommand defineLists(CLI::App&, CommandLine&) {
  return [] { return std::string(); };
}

// `request` refers into `line`, which must outlive the returned finish. `format` and `file` are
// shared with that finish because CLI11 writes them during the parse, when this function has long
// returned.
FinishCommand defineExport(CLI::App& command, CommandLine& line) {
  ExportRequest& request = line.exportRequest;
  auto format = std::make_shared<std::string>();
  auto file = std::make_shared<std::string>();
  // CLI11 fills positional arguments in the order they are added, so N before FILE here is what
  // makes `export 3 words.csv` read 3 as the list. The number is kept as typed, and a missing one
  // is refused by the parse.
  command.add_option("N", request.numberText, kListNumberAsTyped)->required();
  CLI::Option* fileOption = command.add_option(
      "FILE", *file, "The file to write: .tsv or .txt, .csv, or .kvtml; - for the output");
  addFormat(command, *format);
  command.add_flag("--plain", request.plain,
                   "The pairs alone, no header lines (for quiz programs)");
  command.add_flag("--replace", request.replace, "Write over a FILE that exists");
  return [&request, format, file, fileOption] {
    // `export N -` writes to the standard output, as without FILE.
    if (fileOption->count() > 0 && *file != "-") request.file = *file;
    // Turns the name into the enum only now, since the string is still empty while the options are
    // being defined.
    request.format = formatNamed(*format);
    return std::string();
  };
}

// Works as defineExport does, with strings shared between the options and the finish, but its
// finish can refuse: an unknown encoding, or one column taken for both languages.
FinishCommand defineImport(CLI::App& command, CommandLine& line) {
  ImportRequest& request = line.importRequest;
  auto format = std::make_shared<std::string>();
  auto encoding = std::make_shared<std::string>();
  // Added before N, the reverse of export, so `import words.csv 3` reads the file first. A "-" is
  // stored as it stands; the finish does not turn it into an absent file as export's does.
  command.add_option("FILE", request.file, "A .tsv or .txt, .csv or .kvtml file; - for the input")
      ->required();
  command.add_option("N", request.numberText, kListNumberAsTyped)->required();
  addFormat(command, *format);
  // The check begins at 1, so a column the user gives is never 0; the finish counts on that when
  // it takes only columns above 0 as given.
  command
      .add_option("--russian-column", request.russianColumn,
                  "Take the Russian from column K, counted from 1")
      ->check(wholeNumberFrom(1, 64))
      ->type_name("K");
  command
      .add_option("--english-column", request.englishColumn,
                  "Take the English from column K (default: the one English can hold)")
      ->check(wholeNumberFrom(1, 64))
      ->type_name("K");
  // Unlike --format, this check lets any value through and only feeds the shell's completion with
  // the four names. The finish decides with encodingOfName, so the refusal can quote the word
  // typed beside the names that are accepted.
  CLI::Option* encodingOption = command
                                    .add_option("--encoding", *encoding,
                                                std::string("Read FILE as ") + encodingNamesText() +
                                                    " (default: what its bytes tell)")
                                    ->check(offering({"utf-8", "windows-1251", "koi8-r", "cp866"}))
                                    ->type_name("NAME");
  command.add_flag("--replace", request.replace, "Write over a list that exists");
  // The limit in this help text comes from mostPairsText, the same source the manual's paragraph
  // uses, so the two cannot disagree about the number.
  command.add_flag(
      "--split", request.split,
      "More than " + mostPairsText() + " pairs: lists N, N+1, ... of " + mostPairsText() + " each");
  command.add_flag("--html", request.html,
                   "Read the fields as HTML (<br> a blank), whatever FILE's header says");
  command.add_flag("--strict", request.strict, "Write nothing if any row is refused");
  command.add_flag("--dry-run", request.dryRun, "Report, and write nothing");
  return [&request, format, encoding, encodingOption] {
    request.format = formatNamed(*format);
    // Without the option, request.encoding is left untouched, which keeps "not given" apart from a
    // name that was given and not recognised.
    if (encodingOption->count() > 0) {
      request.encoding = encodingOfName(*encoding);
      if (!request.encoding) return "--encoding: " + *encoding + " is not " + encodingNamesText();
    }
    // Two columns left at 0 are equal too, so the first test keeps them from being refused: 0 and
    // 0 pass, 2 and 0 pass, 2 and 2 are refused. The message is wrapped in std::string because all
    // returns of the lambda must have one type.
    if (request.englishColumn > 0 && request.englishColumn == request.russianColumn)
      return std::string("--english-column and --russian-column name the same column");
    return std::string();
  };
}

// Flags go straight into the request, while the WAV file's name waits in a shared string until the
// finish has seen whether --wav was given and is not empty.
FinishCommand defineSay(CLI::App& command, CommandLine& line) {
  SayRequest& request = line.sayRequest;
  auto wavFile = std::make_shared<std::string>();
  command.add_option("N", request.numberText, kListNumberAsTyped)->required();
  CLI::Option* ipa = command.add_flag(
      "--ipa", request.ipa, "Print english, russian and espeak-ng's IPA, tab-separated, instead");
  CLI::Option* wav =
      command.add_option("--wav", *wavFile, "Write the speech to a WAV file instead")
          ->type_name("FILE");
  command.add_flag("--replace", request.replace, "Write over a FILE that exists");
  // Both replace speaking through the sound device, so only one can be chosen; CLI11 refuses the
  // pair in either order during the parse, and the finish need not look at request.ipa.
  wav->excludes(ipa);
  return [&request, wavFile, wav] {
    if (wav->count() > 0) {
      // An empty name is refused here, so request.wav is set only to a name that has at least one
      // character.
      if (wavFile->empty()) return std::string("--wav: the file's name is empty");
      request.wav = *wavFile;
    }
    return std::string();
  };
}

}  // namespace

// Each entry gives, in order, the kind, the name, the help's summary, the manual's synopsis, the
// manual's paragraphs and the function that defines the options. The place in this list is the
// place in the help and the manual, except for say, which commandDefinitions moves to the end.
std::vector<CommandDefinition> listCommandDefinitions() {
  // Spliced between two raw strings in import's paragraphs, so the manual follows the program's
  // limit without being edited.
  const std::string most = mostPairsText();
  // Gives "_tsv_|_csv_|_kvtml_" for the synopses of export and import, from the same table that
  // --format is checked against.
  const std::string formats = manualChoices(formatNames());
  // The line breaks inside the raw strings count: commandEntries puts a tab before each line that
  // has text and leaves an empty one empty, which separates the paragraphs. An empty synopsis, as
  // lists has, leaves the name alone with no blank after it.
  return {
      {CommandKind::Lists, "lists", "One line per list: its number, pairs and first pair", "",
       R"(Print one line for each word list in the lists folder. It needs only to read the
folder, as does *export*.)",
       defineLists},
      {CommandKind::Export, "export",
       "Write list N as UTF-8 to FILE (tab-separated to the output without FILE)",
       "_N_ [_FILE_|*-*] [*--format* " + formats + "] [*--plain*] [*--replace*]",
       R"(Write word list _N_ to _FILE_, or to the standard output without one or with *-*, in the format
given (tab-separated by default). The fields are written as stored; one with a blank
at its start or end is put in quotes. A _FILE_ that exists is kept unless *--replace*
is given; it is then written whole beside its name and renamed over it, keeping its
mode. A folder, a device or a pipe is never written into (status 74). A new _FILE_
takes the mode the umask gives.

The default tab-separated export starts with the header lines _#separator:tab_,
_#html:false_ and _#columns:English<TAB>Russian_, which flash-card programs read.
*--plain* leaves them out (and the _English,Russian_ row of a CSV): quiz programs and
importers that take every line as a pair, such as KWordQuiz opening a tab file or
Mnemosyne's tab-separated import, want that. *--plain* is not for KVTML (status 64).)",
       defineExport},
      {CommandKind::Import, "import", "Read the pairs of FILE into list N",
       "_FILE_|*-* _N_ [*--format* " + formats +
           "] [*--russian-column* _K_] "
           "[*--english-column* _K_] [*--encoding* _NAME_] [*--html*] [*--replace*] [*--split*] "
           "[*--strict*] [*--dry-run*]",
       R"(Read the pairs of _FILE_ (the standard input for *-*, its format by *--format* or by its
content) into word list _N_. *--russian-column* _K_ and
*--english-column* _K_ take the Russian and the English side from column _K_ (from 1);
*--replace* lets an existing list be replaced; *--split* spreads more than )" +
           most + R"( pairs over
the lists from _N_ on; *--strict* refuses the whole file for one refused row (its summary
says what would be written without it); *--dry-run* checks everything and writes nothing.

Without them, Russian is the column the header names, else the one most of whose cells
hold Russian letters; English is the column the header names, else the one most of whose
cells the English field can hold, passing over a column that reads as the Russian's
pronunciation (_молоко<TAB>malako<TAB>milk_ takes _milk_). The summary names the columns
taken; columns count from 1, and in KVTML 2 column _K_ is the translation with the id
_K_ - 1. A first row is a header only when it cannot be a pair: its cells are column titles
and none holds Cyrillic, or they name both languages; _Russian<TAB>русский_ is a pair. A
skipped header, and the _Title:_ and _Author:_ lines of a list saved as CSV, are named in
the report. With _#html:true_ a break or block element between two words is one blank.
Blanks at the ends of a quoted field are kept, and trimmed elsewhere (counted in the
summary). A tab-separated _.csv_, KVTML 1 and UTF-16 with a byte-order mark are read.
A file that is not UTF-8 but reads as Russian in Windows-1251, KOI8-R or CP866 is read
in that code page, and the summary says which; *--encoding* _NAME_ (_utf-8_,
_windows-1251_, _koi8-r_, _cp866_) names it outright. Carriage returns alone (an old
Mac's) end lines. Fields with _<br>_ breaks and no header line are read as HTML, and a
note says so; *--html* reads the fields as HTML whatever the file says. At most 20
refused rows are listed one by one, then how many more, before the summary.
A row is stored only as the entry fields could have typed it and refused otherwise; a
refused character that cannot be seen is named by its code (_U+200B ZERO WIDTH SPACE_).
A file larger than 128 MiB is refused before it is read. SIGINT, SIGTERM and SIGHUP
undo what the import wrote; it then prints one line and ends with 128 + the signal's
number. An import killed outright (SIGKILL, a power cut) is undone by the next start or
writing command (see _QUILLOW.IMPORT_ under FILES).)",
       defineImport},
      {CommandKind::Say, "say", "Speak the Russian of every pair of list N, in order",
       "_N_ [*--ipa*] [*--wav* _FILE_ [*--replace*]]",
       R"(Speak the Russian of every pair of list _N_ in order, and end once it has been heard.
*--ipa* prints _english<TAB>russian<TAB>IPA_ for each pair instead: the IPA is
espeak-ng's transcription of what is spoken, with its stress mark ˈ before the stressed
vowel. *--wav* _FILE_ writes the speech to a WAV file (16 bits, one channel, at
espeak-ng's rate) instead of the sound device; a _FILE_ that exists is kept unless
*--replace* is given. Without the speech library or its Russian voice, or (without
*--wav* and *--ipa*) without a sound device, one line names what is missing and the
status is 69.)",
       defineSay},
  };
}

}  // namespace quillow
