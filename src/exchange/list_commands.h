// The word-list commands of the command line: listing the lists, exporting one, importing a file.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "exchange/command_status.h"
#include "exchange/deck.h"
#include "exchange/import_schedules.h"
#include "exchange/russian_code_pages.h"
#include "wordlists/list_size.h"

namespace quillow {

// The largest file an import reads: the 999 lists of 200 pairs hold at most 199,800 pairs of
// 64 bytes of UTF-8 each, about 12 MB; this leaves room for other columns, quoting and markup
// (over 670 bytes a row). A larger file is refused before it is read.
inline constexpr std::uint64_t kMostImportBytes = 128ull * 1024 * 1024;

// The refused rows an import lists one by one before its summary; the rest are counted.
inline constexpr std::size_t kMostRefusalsListed = 20;

// The one rule of list numbers for every command. FileName: the text the number prompt takes
// names the list's file as typed ("02" names RUSS02.DAT, "2" RUSS2.DAT), as export and import
// take it. Plain: a number in plain decimal digits, as the tests read lists by number (so the
// review record holds cards of RUSS2.DAT, never of RUSS02.DAT), for --split and the record's
// commands. True, with the refusal and the usage hint on `report`, when the text is refused;
// `asker` ("--split", "due") names who needs a plain number.
enum class ListNumberUse { FileName, Plain };
bool refusedListNumber(const std::string& text, ListNumberUse use, const std::string& asker,
                       std::ostream& report);

// A command's end as its standard output has it: `out` pushed out, and a command that did its
// work but whose output could not be written (a full disk, /dev/full, a closed stream) ends
// with one line on `report` and FileError. A pipe closed by its reader ends the program with
// SIGPIPE at the push, as any program that writes to it. Any other status stands as it is.
CommandStatus finishedOutput(std::ostream& out, std::ostream& report, CommandStatus status);

// The line after every usage error of the command line.
inline constexpr const char* kUsageHint = "Try 'quillow --help' for more information.";

struct ImportRequest {
  std::string file;        // a path (absolute, or in the lists folder)
  std::string shownName;   // the file as the user named it, for the reports; empty: `file`
  std::string numberText;  // the list, as typed: 7, 07
  std::optional<DeckFormat> format;
  std::optional<TextEncoding> encoding;  // --encoding; nothing: told by the bytes
  int russianColumn = 0;                 // from 1; 0: found by the header or the content
  int englishColumn = 0;                 // likewise
  bool replace = false;
  bool split = false;
  bool strict = false;
  bool dryRun = false;
  bool html = false;  // --html: the cells hold HTML, whatever the file says
  // `import -`: the bytes were read from the standard input (at most kMostImportBytes + 1 of
  // them) instead of from `file`; their format is told by --format or by their content.
  bool standardInput = false;
  std::string inputBytes;
};

// Reads the file into list N (or, with split, lists N, N+1, ... of 200 pairs each), reporting
// every refused row and one summary line on `report`, under the folder's exclusive lock (after
// the recovery of what stopped writes left; a dry run reads under a shared lock). Every list is
// written whole as a new list or by the rewrite; a failure leaves no list of this import and no
// scratch file, and puts back the lists it had written over. A list written over whose pairs
// `scheduled` finds with cards gets a line of how many kept their schedules.
CommandStatus importDeck(Console& console, const ImportRequest& request, std::ostream& report,
                         const ScheduledPairsReader& scheduled);

struct ExportRequest {
  std::string numberText;
  std::optional<std::string> file;  // nothing: tab-separated to `out`
  std::optional<DeckFormat> format;
  std::string shownFile;  // the file as the user named it, for the reports; empty: `file`
  bool plain = false;     // no lines naming the columns (tab- and comma-separated)
  bool replace = false;   // write over a file that exists
};

// Writes list N as UTF-8 in the format to the file, or to `out`; reads under a shared lock. A
// file that exists is refused unless `replace`; one is written whole beside its name and
// renamed over it.
CommandStatus exportList(Console& console, const ExportRequest& request, std::ostream& out,
                         std::ostream& report);

// Writes `bytes` to `file` whole (an export's file, a say's WAV): a new file as a new list is
// made, or over one that exists only with `replace` (else refused, status NothingWritten), by
// the list rewrite, a link followed to its plain file; a folder, a device or a pipe is never
// written into. A failure leaves the file as it was and says so.
CommandStatus writeCommandFile(Console& console, const std::string& file,
                               const std::string& shownFile, bool replace, const std::string& bytes,
                               std::ostream& report);

// The pairs of list N with the Russian in real Cyrillic, read under a shared lock; nothing,
// the line on `report` and the status, when the number is refused or the list unreadable.
std::optional<std::vector<UnicodePair>> unicodeListPairs(Console& console,
                                                         const std::string& numberText,
                                                         std::ostream& report,
                                                         CommandStatus& status);

// One line per list on `out`: the number text, the pairs, the first pair in Cyrillic, or what
// is wrong with a damaged list, or the two files that stand for one list; under a shared lock.
CommandStatus listLists(Console& console, std::ostream& out, std::ostream& report);

}  // namespace quillow
