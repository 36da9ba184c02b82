// The lists, export and import commands over the console's files.
#include "exchange/list_commands.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "console/errors.h"
#include "cyrillic/expression_field.h"
#include "exchange/command_folder.h"
#include "exchange/cyrillic_text.h"
#include "exchange/deck_encoding.h"
#include "exchange/deck_pairs.h"
#include "exchange/import_schedules.h"
#include "exchange/list_io.h"
#include "wordlists/directory_listing.h"
#include "wordlists/file_number_prompt.h"
#include "wordlists/import_note.h"
#include "wordlists/list_file_name.h"
#include "wordlists/list_rewrite.h"
#include "wordlists/list_size.h"
#include "wordlists/number_text.h"
#include "wordlists/records.h"

namespace quillow {

namespace {

bool isPlainNumber(const std::string& text) {
  return !text.empty() && text.size() <= 3 && text[0] != '0' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::vector<UnicodePair>> unicodePairs(const std::vector<WordPair>& pairs,
                                                     std::size_t& bad) {
  std::vector<UnicodePair> unicode;
  unicode.reserve(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const auto russian = russianAsUnicode(pairs[k].russian);
    const bool englishPlain =
        std::all_of(pairs[k].english.begin(), pairs[k].english.end(), [](char c) {
          return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
        });
    if (!russian || !englishPlain) {
      bad = k + 1;
      return std::nullopt;
    }
    unicode.push_back({pairs[k].english, *russian});
  }
  return unicode;
}

// The number text of a list's file name, or nothing when it is none.
std::string numberTextOf(const std::string& name) { return listNumberTextOf(name).value_or(""); }

// What is wrong with a list the program reads: nothing, or a few words.
std::string damageOf(const ReadList& list) {
  if (list.cutShort) return "cut short at the end";
  if (list.pairs.size() > static_cast<std::size_t>(kMostPairsInList)) {
    return "more than " + mostPairsText() + " pairs";
  }
  for (std::size_t k = 0; k < list.pairs.size(); ++k) {
    for (const std::string* field : {&list.pairs[k].english, &list.pairs[k].russian}) {
      if (field->empty()) return "pair " + std::to_string(k + 1) + " has an empty field";
      if (field->size() > static_cast<std::size_t>(kMaxExpressionLength)) {
        return "pair " + std::to_string(k + 1) + " has a field longer than " +
               maxExpressionLengthText() + " bytes";
      }
    }
  }
  std::size_t bad = 0;
  if (!unicodePairs(list.pairs, bad))
    return "pair " + std::to_string(bad) + " holds a byte no field can type";
  return "";
}

// Whether the summary tells what was written, what a dry run would write, or what an import
// that --strict stopped would have written without it.
enum class SummaryOf { Written, DryRun, StoppedByStrict };

void reportSummary(std::ostream& report, const DeckPairs& deck, std::size_t written, SummaryOf what,
                   std::optional<TextEncoding> codePage) {
  report << deck.columnsTaken << "\n";
  report << (what == SummaryOf::Written ? "Wrote " : "Would write ") << written
         << (written == 1 ? " pair" : " pairs")
         << (what == SummaryOf::StoppedByStrict ? " without --strict" : "") << "; refused "
         << deck.refusals.size() << (deck.refusals.size() == 1 ? " row" : " rows");
  if (!deck.refusals.empty()) {
    report << " (";
    bool first = true;
    for (int r = 0; r < kRefusalReasonCount; ++r) {
      if (deck.refusedByReason[r] == 0) continue;
      report << (first ? "" : ", ") << refusalReasonName(static_cast<RefusalReason>(r)) << " "
             << deck.refusedByReason[r];
      first = false;
    }
    report << ")";
  }
  report << "; dropped " << deck.stressMarksDropped << " stress "
         << (deck.stressMarksDropped == 1 ? "mark" : "marks");
  if (deck.breaksAsBlanks > 0) {
    report << "; read " << deck.breaksAsBlanks << " HTML "
           << (deck.breaksAsBlanks == 1 ? "break" : "breaks") << " as blanks";
  }
  if (deck.blankEndsTrimmed > 0) {
    report << "; trimmed the blanks at the ends of " << deck.blankEndsTrimmed
           << (deck.blankEndsTrimmed == 1 ? " field" : " fields");
  }
  if (codePage) report << "; read the file as " << encodingName(*codePage);
  report << ".\n";
}

// A list the import writes: its number, and the host's name for it with the folder's full path
// (the name a list that exists has, else the name in upper case), so that no write lists the
// folder again.
struct TargetList {
  std::string number;
  std::string hostName;
  std::string diskName;  // the name alone, as it is on the disk or will be
  bool exists = false;
  std::vector<std::string> twoFiles;  // the names, when more than one file stands for the list
};

// The targets of the numbers, from one listing of the folder.
std::vector<TargetList> targetsOf(Console& console, const std::vector<std::string>& numbers) {
  const std::vector<std::string> present = console.files().FileNames();
  const std::string folder = console.files().host().folderName() + "/";
  std::vector<TargetList> targets;
  for (const std::string& number : numbers) {
    const std::string name = listFileName(number, ListNameCase::Stored);
    std::vector<std::string> found;
    std::copy_if(present.begin(), present.end(), std::back_inserter(found),
                 [&](const std::string& n) { return equalIgnoringCase(n, name); });
    std::sort(found.begin(), found.end());
    const bool exists = !found.empty();
    const std::string diskName = exists ? found.front() : name;
    targets.push_back({number, folder + diskName, diskName, exists,
                       found.size() > 1 ? found : std::vector<std::string>{}});
  }
  return targets;
}

// The lists the pairs go to, or a refusal on `report` (status NothingWritten).
std::optional<std::vector<TargetList>> targetLists(Console& console, const ImportRequest& request,
                                                   std::size_t pairCount, std::ostream& report) {
  std::vector<std::string> numbers;
  if (pairCount > static_cast<std::size_t>(kMostPairsInList) && !request.split) {
    report << "quillow: " << pairCount << " pairs are more than the " << kMostPairsInList
           << " of one list; --split writes lists of " << kMostPairsInList << " from "
           << request.numberText << " on.\n";
    return std::nullopt;
  }
  if (request.split) {
    const int first = std::stoi(request.numberText);
    const std::size_t lists =
        std::max<std::size_t>(1, (pairCount + kMostPairsInList - 1) / kMostPairsInList);
    if (first + static_cast<int>(lists) - 1 > kLastListNumber) {
      report << "quillow: " << lists << " lists from " << first << " on go past list "
             << kLastListNumber << ".\n";
      return std::nullopt;
    }
    for (std::size_t k = 0; k < lists; ++k)
      numbers.push_back(std::to_string(first + static_cast<int>(k)));
  } else {
    numbers.push_back(request.numberText);
  }
  std::vector<TargetList> targets = targetsOf(console, numbers);
  for (const TargetList& target : targets) {
    if (!target.twoFiles.empty()) {
      report << "quillow: " << target.twoFiles.size() << " files stand for list " << target.number
             << " (";
      for (std::size_t k = 0; k < target.twoFiles.size(); ++k) {
        report << (k == 0 ? "" : ", ") << target.twoFiles[k];
      }
      report << "); rename or remove all but one; nothing written.\n";
      return std::nullopt;
    }
    if (!request.replace && target.exists) {
      report << "quillow: list " << target.number << " (" << target.diskName
             << ") exists; --replace writes over it.\n";
      return std::nullopt;
    }
  }
  return targets;
}

// A list the import writes over (by its full path), and its bytes before.
struct ListBefore {
  std::string path;
  std::string bytes;
};

// Puts back every list the import wrote over whose bytes changed; returns the names of those
// that the disk would not take back.
std::vector<std::string> putBack(Console& console, const std::vector<ListBefore>& before,
                                 ScratchSearch& search) {
  std::vector<std::string> notPutBack;
  for (const ListBefore& list : before) {
    try {
      if (readWholeFile(console, list.path) != list.bytes) {
        rewriteListBytes(console, list.path, list.bytes, &search);
      }
    } catch (const ErrorRaised&) {
      notPutBack.push_back(list.path.substr(list.path.rfind('/') + 1));
    }
  }
  return notPutBack;
}

// Removes quietly; false when the disk refused.
bool removedQuietly(Console& console, const std::string& name) {
  try {
    console.RemoveFile(name);
    return true;
  } catch (const ErrorRaised&) {
    return false;
  }
}

// Whether the import's note is gone (the removal that failed may have landed before its push).
bool noteRemoved(Console& console, const std::string& note) {
  try {
    HostFileFacts facts;
    if (console.files().host().lookUp(note, facts) == 0 && facts.kind == HostFileKind::Missing)
      return true;
    console.RemoveFile(note);
    return true;
  } catch (const ErrorRaised&) {
    return false;
  }
}

// What stands at the note's name when the note cannot take it: the list's failure is then told
// as the note's.
std::string takenNoteName(Console& console, const std::string& note) {
  HostFileFacts facts;
  console.files().host().lookUp(note, facts);
  const char* what = facts.kind == HostFileKind::Folder   ? "a folder"
                     : facts.kind == HostFileKind::Pipe   ? "a pipe"
                     : facts.kind == HostFileKind::Link   ? "a symbolic link"
                     : facts.kind == HostFileKind::Device ? "a device"
                     : facts.kind == HostFileKind::Socket ? "a socket"
                                                          : "a file";
  return std::string(kImportNoteName) + " (" + what + " that is no import's note)";
}

// Writes every list, or none: on a failure (a signal's stop and a lack of memory included),
// removes the lists this import made, puts back the lists it wrote over, and raises.
// `failed` then names the list whose writing failed, `notPutBack` any list that stays written
// over. Before the first list, a complete copy of each list written over and then the note
// naming every list (QUILLOW.IMPORT) are on the disk, so that the folder's recovery undoes an
// import that was killed; the note's removal, once every list is on the disk, is the commit.
// Every file is reached by its full path and every scratch name is looked for after the last
// one made, so that the cost stays linear in the lists however many the folder holds.
void writeLists(Console& console, const std::vector<TargetList>& targets,
                const std::vector<WordPair>& pairs, std::string& failed,
                std::vector<std::string>& notPutBack) {
  const std::string folder = console.files().host().folderName() + "/";
  const std::string note = folder + kImportNoteName;
  ScratchSearch search;
  std::vector<ListBefore> before;
  std::vector<std::string> parts;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const TargetList& target = targets[k];
    if (target.exists) {
      failed = target.diskName;
      before.push_back({target.hostName, readWholeFile(console, target.hostName)});
    }
    const std::size_t from = std::min(pairs.size(), k * kMostPairsInList);
    const std::size_t to = std::min(pairs.size(), (k + 1) * kMostPairsInList);
    parts.push_back(listBytes({pairs.begin() + static_cast<std::ptrdiff_t>(from),
                               pairs.begin() + static_cast<std::ptrdiff_t>(to)}));
  }
  std::vector<NotedList> noted;
  std::vector<std::string> copies;  // their full paths
  std::vector<std::string> made;
  bool noteMade = false;
  try {
    for (std::size_t k = 0, old = 0; k < targets.size(); ++k) {
      NotedList list{targets[k].diskName, "", {}, fingerprintOf(parts[k])};
      if (targets[k].exists) {
        failed = targets[k].diskName;
        list.before = fingerprintOf(before[old].bytes);
        copies.push_back(keepCompleteCopy(console, before[old++].bytes, folder, &search));
        list.copy = copies.back().substr(folder.size());
      }
      noted.push_back(list);
    }
    // The note is the import's own: its failure is told as the first list's, but for its name
    // taken by a file that is no note.
    failed = targets.front().diskName;
    try {
      writeNewFile(console, note, importNoteText(noted), &search);
    } catch (const ErrorRaised& raised) {
      if (raised.number() == error::kFileAlreadyExists) failed = takenNoteName(console, note);
      throw;
    }
    noteMade = true;
    for (std::size_t k = 0; k < targets.size(); ++k) {
      failed = targets[k].diskName;
      if (targets[k].exists) {
        rewriteListBytes(console, targets[k].hostName, parts[k], &search);
      } else {
        writeNewFile(console, targets[k].hostName, parts[k], &search);
        made.push_back(targets[k].hostName);
      }
    }
    failed = targets.front().diskName;
    console.RemoveFile(note);
  } catch (...) {
    bool undone = true;
    for (const std::string& name : made) undone = removedQuietly(console, name) && undone;
    // A replacement may also have landed whole before its folder could be pushed to the disk.
    notPutBack = putBack(console, before, search);
    // Undone, or the note stays for the folder's recovery to finish.
    if (undone && notPutBack.empty() && (!noteMade || noteRemoved(console, note))) {
      for (const std::string& copy : copies) removedQuietly(console, copy);
    }
    throw;
  }
  // Committed: a copy the disk keeps now is a stale scratch file, which the next recovery removes.
  for (const std::string& copy : copies) removedQuietly(console, copy);
}

// The refusal of a command whose list number the number prompt would not take, or whose
// file's format is neither given nor told by its name: a usage error either way.
std::optional<CommandStatus> refusedRequest(const std::string& numberText, bool formatKnown,
                                            const std::string& fileName, std::ostream& report) {
  if (refusedListNumber(numberText, ListNumberUse::FileName, "", report))
    return CommandStatus::Usage;
  if (!formatKnown) {
    report << "quillow: cannot tell the format of " << fileName
           << " by its name; give --format tsv, csv or kvtml.\n"
           << kUsageHint << "\n";
    return CommandStatus::Usage;
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The file's bytes, or a line on `report` and the status: a file larger than an import reads
// is refused before it is read.
std::optional<std::string> importedBytes(Console& console, const ImportRequest& request,
                                         const std::string& shown, std::ostream& report,
                                         CommandStatus& status) {
  auto tooLarge = [&](std::uint64_t bytes) {
    report << "quillow: " << shown << " is refused: its " << bytes << " bytes are more than the "
           << kMostImportBytes << " an import reads (" << kLastListNumber << " lists of "
           << kMostPairsInList << " pairs); nothing written.\n";
    status = CommandStatus::NothingWritten;
  };
  if (request.standardInput) {
    // Read no further than one byte past the bound: its size is not known.
    if (request.inputBytes.size() > kMostImportBytes) {
      report << "quillow: " << shown << " is refused: it holds more than the " << kMostImportBytes
             << " bytes an import reads (" << kLastListNumber << " lists of " << kMostPairsInList
             << " pairs); nothing written.\n";
      status = CommandStatus::NothingWritten;
      return std::nullopt;
    }
    return request.inputBytes;
  }
  try {
    const HostFileFacts facts = console.files().LookUpFile(request.file);
    if (facts.bytes > kMostImportBytes) {
      tooLarge(facts.bytes);
      return std::nullopt;
    }
    std::string bytes = readWholeFile(console, request.file);
    // Grown between the look and the read.
    if (bytes.size() > kMostImportBytes) {
      tooLarge(bytes.size());
      return std::nullopt;
    }
    return bytes;
  } catch (const ErrorRaised& raised) {
    report << "quillow: cannot read " << shown << ": " << errorText(raised.number()) << ".\n";
    status = failureStatus(raised);
    return std::nullopt;
  }
}

CommandStatus importReadBytes(Console& console, const ImportRequest& request,
                              const std::string& shown, std::optional<DeckFormat> format,
                              const std::string& bytes, std::ostream& report,
                              const ScheduledPairsReader& scheduled) {
  // A .csv may be tab-separated (a quiz program saves its lists so): its content tells.
  DeckPairs deck;
  std::optional<TextEncoding> codePage;
  try {
    // The content is sniffed in UTF-8, whatever the file was in.
    const DeckText read = decodedDeckText(bytes, request.encoding);
    const std::string& text = read.text;
    codePage = read.codePage;
    if (!request.format && (request.standardInput || isTextFileName(request.file)))
      format = sniffedTextFormat(text);
    if (!request.format && format == DeckFormat::Csv) format = sniffedCsvFormat(text);
    deck =
        readDeckPairs(text, *format, {request.englishColumn, request.russianColumn}, request.html);
  } catch (const DeckRefused& refused) {
    report << "quillow: " << shown << " is refused: " << refused.what() << "; nothing written.\n";
    return CommandStatus::NothingWritten;
  }
  for (const std::string& note : deck.notes) report << shown << ": " << note << "\n";
  // A file of thousands of refused rows would bury the summary: the first ones show why.
  const std::size_t listed = std::min(deck.refusals.size(), kMostRefusalsListed);
  for (std::size_t k = 0; k < listed; ++k)
    report << shown << ": " << rowRefusalText(deck.refusals[k]) << "\n";
  if (deck.refusals.size() > listed) {
    const std::size_t more = deck.refusals.size() - listed;
    report << shown << ": and " << more << " more refused " << (more == 1 ? "row" : "rows") << "\n";
  }
  if (deck.pairs.empty()) {
    reportSummary(report, deck, 0, SummaryOf::DryRun, codePage);
    report << "quillow: " << shown << " holds no pair to import; nothing written.\n";
    return CommandStatus::NothingWritten;
  }
  if (request.strict && !deck.refusals.empty()) {
    reportSummary(report, deck, deck.pairs.size(), SummaryOf::StoppedByStrict, codePage);
    report << "quillow: --strict and " << deck.refusals.size()
           << " refused rows; nothing written.\n";
    return CommandStatus::NothingWritten;
  }
  CommandStatus lockStatus = CommandStatus::Done;
  const std::optional<FolderLock> lock = lockedFolder(
      console, request.dryRun ? HostLockKind::Shared : HostLockKind::Exclusive, report, lockStatus);
  if (!lock) return lockStatus;
  std::optional<std::vector<TargetList>> targets;
  try {
    targets = targetLists(console, request, deck.pairs.size(), report);
  } catch (const ErrorRaised& raised) {
    report << "quillow: cannot look at the lists folder " << console.files().host().folderName()
           << ": " << errorText(raised.number()) << "; nothing written.\n";
    return failureStatus(raised);
  }
  if (!targets) return CommandStatus::NothingWritten;
  // The lists written over, with the pairs each holds after the import.
  std::vector<std::string> replaced;
  std::vector<std::vector<WordPair>> replacedBy;
  for (std::size_t k = 0; k < targets->size(); ++k) {
    if (!(*targets)[k].exists) continue;
    replaced.push_back((*targets)[k].number);
    const std::size_t from = std::min(deck.pairs.size(), k * kMostPairsInList);
    const std::size_t to = std::min(deck.pairs.size(), (k + 1) * kMostPairsInList);
    replacedBy.emplace_back(deck.pairs.begin() + static_cast<std::ptrdiff_t>(from),
                            deck.pairs.begin() + static_cast<std::ptrdiff_t>(to));
  }
  std::vector<ScheduledPairs> scheduledBefore;
  if (!request.dryRun && !replaced.empty() && scheduled)
    scheduledBefore = scheduled(console, replaced, report);
  if (!request.dryRun) {
    std::string failed;
    std::vector<std::string> notPutBack;
    try {
      writeLists(console, *targets, deck.pairs, failed, notPutBack);
    } catch (const ErrorRaised& raised) {
      if (raised.number() == error::kStoppedBySignal) {
        report << "quillow: stopped by a signal";
      } else {
        report << "quillow: cannot write " << failed << " in "
               << console.files().host().folderName() << ": " << errorText(raised.number());
      }
      for (const std::string& name : notPutBack) {
        report << "; " << name << " is written over and could not be put back";
      }
      report << (notPutBack.empty() ? "; nothing written.\n" : ".\n");
      return failureStatus(raised);
    }
  }
  reportSummary(report, deck, deck.pairs.size(),
                request.dryRun ? SummaryOf::DryRun : SummaryOf::Written, codePage);
  report << (request.dryRun ? "(dry run) list" : "List") << (targets->size() == 1 ? " " : "s ")
         << targets->front().number;
  if (targets->size() > 1) report << " to " << targets->back().number;
  report << ".\n";
  reportSchedules(scheduledBefore, replacedBy, report);
  return CommandStatus::Done;
}

}  // namespace

CommandStatus importDeck(Console& console, const ImportRequest& request, std::ostream& report,
                         const ScheduledPairsReader& scheduled) {
  const std::string& shown = request.shownName.empty() ? request.file : request.shownName;
  std::optional<DeckFormat> format = request.format;
  if (!format) format = request.standardInput ? DeckFormat::Tsv : formatOfName(request.file);
  if (const auto refused = refusedRequest(request.numberText, format.has_value(), shown, report)) {
    return *refused;
  }
  if (request.split &&
      refusedListNumber(request.numberText, ListNumberUse::Plain, "--split", report))
    return CommandStatus::Usage;
  try {
    CommandStatus status = CommandStatus::Done;
    const std::optional<std::string> bytes = importedBytes(console, request, shown, report, status);
    if (!bytes) return status;
    return importReadBytes(console, request, shown, format, *bytes, report, scheduled);
  } catch (const std::bad_alloc&) {
    // Every list the import had written is undone by then (writeLists), and its files closed.
    report << "quillow: not enough memory to import " << shown << "; nothing written.\n";
    return CommandStatus::FileError;
  }
}

CommandStatus exportList(Console& console, const ExportRequest& request, std::ostream& out,
                         std::ostream& report) {
  std::optional<DeckFormat> format = request.format;
  if (!format) format = request.file ? formatOfName(*request.file) : DeckFormat::Tsv;
  if (const auto refused = refusedRequest(request.numberText, format.has_value(),
                                          request.file.value_or(""), report)) {
    return *refused;
  }
  if (request.plain && *format == DeckFormat::Kvtml) {
    report << "quillow: --plain is for tab- and comma-separated files, not KVTML.\n"
           << kUsageHint << "\n";
    return CommandStatus::Usage;
  }
  std::string name = listFileName(request.numberText, ListNameCase::Stored);
  CommandStatus lockStatus = CommandStatus::Done;
  const std::optional<FolderLock> lock =
      lockedFolder(console, HostLockKind::Shared, report, lockStatus);
  if (!lock) return lockStatus;
  std::vector<WordPair> stored;
  try {
    name = console.files().HostName(name);  // as it is on the disk
    const std::string bytes = readWholeFile(console, name);
    stored = storedPairs(bytes);
    // Beside the program, a list whose last record is still being written ends with its whole
    // pairs: the one being written is not confirmed yet.
    if (lock->besideTheProgram() && !stored.empty() && !tailRepairText(bytes).empty())
      stored.pop_back();
  } catch (const ErrorRaised& raised) {
    report << "quillow: cannot read list " << request.numberText << " (" << name
           << "): " << errorText(raised.number()) << ".\n";
    return failureStatus(raised);
  }
  std::size_t bad = 0;
  const auto pairs = unicodePairs(stored, bad);
  if (!pairs) {
    report << "quillow: pair " << bad << " of " << name
           << " holds a byte that has no Unicode letter; nothing written.\n";
    return CommandStatus::NothingWritten;
  }
  std::string text;
  try {
    text = deckText(*format, "Quillow list " + request.numberText, *pairs,
                    request.plain ? DeckHeader::Plain : DeckHeader::Written);
  } catch (const DeckRefused& refused) {  // the library that writes the format is missing
    report << "quillow: cannot export list " << request.numberText << ": " << refused.what()
           << "; nothing written.\n";
    return CommandStatus::NothingWritten;
  }
  if (!request.file) {
    out << text;
    out.flush();
    if (out) return CommandStatus::Done;
    report << "quillow: cannot write list " << request.numberText
           << " to the standard output (full, or closed).\n";
    return CommandStatus::FileError;
  }
  return writeCommandFile(console, *request.file, request.shownFile, request.replace, text, report);
}

CommandStatus writeCommandFile(Console& console, const std::string& file,
                               const std::string& shownFile, bool replace, const std::string& bytes,
                               std::ostream& report) {
  const std::string& shown = shownFile.empty() ? file : shownFile;
  try {
    const HostFileFacts facts = console.files().LookUpFile(file);
    if (facts.kind == HostFileKind::Missing) {
      writeNewFile(console, file, bytes);
    } else if (facts.kind != HostFileKind::Regular && facts.kind != HostFileKind::Link) {
      raiseError(error::kNotPlainFile);
    } else if (!replace) {
      report << "quillow: " << shown << " exists; --replace writes over it.\n";
      return CommandStatus::NothingWritten;
    } else {
      rewriteListBytes(console, file, bytes);
    }
  } catch (const ErrorRaised& raised) {
    report << "quillow: cannot write " << shown << ": " << errorText(raised.number())
           << "; nothing written.\n";
    return CommandStatus::FileError;
  }
  return CommandStatus::Done;
}

std::optional<std::vector<UnicodePair>> unicodeListPairs(Console& console,
                                                         const std::string& numberText,
                                                         std::ostream& report,
                                                         CommandStatus& status) {
  if (const auto refused = refusedRequest(numberText, true, "", report)) {
    status = *refused;
    return std::nullopt;
  }
  std::string name = listFileName(numberText, ListNameCase::Stored);
  const std::optional<FolderLock> lock =
      lockedFolder(console, HostLockKind::Shared, report, status);
  if (!lock) return std::nullopt;
  std::vector<WordPair> stored;
  try {
    name = console.files().HostName(name);
    stored = storedPairs(readWholeFile(console, name));
  } catch (const ErrorRaised& raised) {
    report << "quillow: cannot read list " << numberText << " (" << name
           << "): " << errorText(raised.number()) << ".\n";
    status = failureStatus(raised);
    return std::nullopt;
  }
  std::size_t bad = 0;
  auto pairs = unicodePairs(stored, bad);
  if (!pairs) {
    report << "quillow: pair " << bad << " of " << name
           << " holds a byte that has no Unicode letter.\n";
    status = CommandStatus::NothingWritten;
  }
  return pairs;
}

bool refusedListNumber(const std::string& text, ListNumberUse use, const std::string& asker,
                       std::ostream& report) {
  if (!isAcceptedNumberText(text)) {
    report << "quillow: \"" << text << "\" is no list number (" << listNumbersText() << ").\n";
  } else if (use == ListNumberUse::Plain && !isPlainNumber(text)) {
    report << "quillow: " << asker << " needs a plain list number (" << listNumbersText()
           << "), not \"" << text << "\".\n";
  } else {
    return false;
  }
  report << kUsageHint << "\n";
  return true;
}

CommandStatus finishedOutput(std::ostream& out, std::ostream& report, CommandStatus status) {
  out.flush();
  if (out || status != CommandStatus::Done) return status;
  report << "quillow: cannot write to the standard output (full, or closed).\n";
  return CommandStatus::FileError;
}

CommandStatus listLists(Console& console, std::ostream& out, std::ostream& report) {
  CommandStatus lockStatus = CommandStatus::Done;
  const std::optional<FolderLock> lock =
      lockedFolder(console, HostLockKind::Shared, report, lockStatus);
  if (!lock) return lockStatus;
  std::vector<std::string> names;
  try {
    for (const std::string& name : console.files().FileNames()) {
      // RUSSIAN.DAT fits the pattern, but no list number that can be typed opens it.
      if (matchesPattern(name, kVocabularyPattern) && isAcceptedNumberText(numberTextOf(name))) {
        names.push_back(name);
      }
    }
  } catch (const ErrorRaised& raised) {
    report << "quillow: cannot list the lists folder " << console.files().host().folderName()
           << ": " << errorText(raised.number()) << ".\n";
    return failureStatus(raised);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const double x = readNumber(numberTextOf(a));
    const double y = readNumber(numberTextOf(b));
    if (x != y) return x < y;
    // Names of one spelling side by side, whatever other names share their number.
    const std::string upperA = upperCase(a), upperB = upperCase(b);
    return upperA != upperB ? upperA < upperB : a < b;
  });
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& name = names[k];
    const std::string number = numberTextOf(name);
    std::string line = number + std::string(number.size() < 4 ? 4 - number.size() : 1, ' ');
    // Names that differ only in letter case are one list: said once, with every file named.
    std::size_t same = k + 1;
    while (same < names.size() && equalIgnoringCase(names[same], name)) ++same;
    if (same > k + 1) {
      line += std::to_string(same - k) + " files stand for this list:";
      for (std::size_t n = k; n < same; ++n) line += " " + names[n];
      out << line << "\n";
      k = same - 1;
      continue;
    }
    try {
      ReadList list = readWholeList(console, name);
      if (lock->besideTheProgram() && list.cutShort && !list.pairs.empty()) {
        list.pairs.pop_back();  // being written by the program: not confirmed yet
        list.cutShort = false;
      }
      line += std::to_string(list.pairs.size()) + (list.pairs.size() == 1 ? " pair" : " pairs");
      const std::string damage = damageOf(list);
      if (!damage.empty()) {
        line += "  damaged: " + damage;
      } else if (!list.pairs.empty()) {
        line += "  " + list.pairs[0].english + " = " +
                russianAsUnicode(list.pairs[0].russian).value_or("");
      }
    } catch (const ErrorRaised& raised) {
      line += "cannot be read: " + errorText(raised.number());
    }
    out << line << "\n";
  }
  if (names.empty()) out << "No lists in " << console.files().host().folderName() << ".\n";
  return CommandStatus::Done;
}

}  // namespace quillow
